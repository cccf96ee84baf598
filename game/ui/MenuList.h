// A framed list of text lines driven by the keyboard: Up and Down move the
// selection round the list, and the selected line's highlight fades from
// black to white. The main menu and the options screen.
#pragma once

#include <string>
#include <vector>

class UiHost;
class XRenderer;

class MenuList {
public:
    struct Entry {
        std::string text;
        float highlight = 0.0f;
    };
    struct Box {
        int x = 40;
        int y = 40;
        int width = 720;
        int height = 520;
    };

    explicit MenuList(const UiHost* host = nullptr) : host_(host) {}

    void SetHost(const UiHost* host) { host_ = host; }
    void Add(const std::string& text) { entries_.push_back(Entry{text, 0.0f}); }
    void SetBox(const Box& box) { box_ = box; }

    void Update(float seconds);
    void Draw(XRenderer& renderer) const;

    std::vector<Entry>& Entries() { return entries_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    void Select(int index) { selected_ = index; }
    const Box& GetBox() const { return box_; }

private:
    void PlayMenuSound() const;

    const UiHost* host_ = nullptr;
    std::vector<Entry> entries_;
    int selected_ = -1;
    Box box_;
};
