// Shared by the GUI tests: a root whose routing fields a test can set and
// read, components that note what they receive and when they are freed, and
// a journal of the events in the order they happened.
#pragma once

#include "Common/events/EventListener.h"
#include "gui/components/AbstractComponentDisplayer.h"
#include "gui/components/Component.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace guitest {

using GUI::Component;
using GUI::ComponentEvent;
using GUI::OutputEvent;

class TestRoot : public GUI::AbstractComponentDisplayer<Component> {
public:
    TestRoot() { clientRect_.Set(0, 0, 800, 600); }
    // The container's own routing, without the displayer's keys, focus and
    // button changes.
    bool ProcessEvent(const ComponentEvent& event) override { return ComponentContainer::ProcessEvent(event); }
    using ComponentContainer::ProcessEvent;
    void SetClipRect(int, int, int, int) override {}
    void SetOffset(int, int) override {}
    void SaveClip() override {}
    using ComponentContainer::captured_;
    using ComponentContainer::drag_;
    using ComponentContainer::dragSource_;
    using ComponentContainer::focused_;
    using ComponentContainer::frameMoved_;
    using ComponentContainer::hovered_;
    using ComponentContainer::modal_;
};

// Lines such as "A in 49" (a component event reaching A), "A out 0x2000 0"
// (a handler of A called with output event 0x2000 and param1 0) and
// "top 0x2001 A" (the top level's listener). Components are named in param1
// when the journal knows them.
class Journal {
public:
    void Name(const void* component, const std::string& name) { names_[component] = name; }
    std::string NameOf(intptr_t value) const
    {
        const auto found = names_.find(reinterpret_cast<const void*>(value));
        return found != names_.end() ? found->second : std::to_string(value);
    }
    void Add(const std::string& line) { lines.push_back(line); }
    static std::string Hex(int type)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(type));
        return text;
    }
    std::vector<std::string> lines;

private:
    std::map<const void*, std::string> names_;
};

// Notes the component events it receives and the output events its handlers
// get; optional hooks run on an event type, and it marks a flag when freed.
class NotingComponent : public Component {
public:
    NotingComponent(const std::string& name, int x, int y, int width, int height, Journal* journal = nullptr,
                    bool* freed = nullptr)
        : Component(x, y, width, height, name, 0), name_(name), journal_(journal), freed_(freed)
    {
        if (journal_ != nullptr) {
            journal_->Name(this, name);
        }
    }
    ~NotingComponent() override
    {
        if (freed_ != nullptr) {
            *freed_ = true;
        }
    }

    bool ProcessEvent(const ComponentEvent& event) override
    {
        if (journal_ != nullptr && noteComponentEvents) {
            journal_->Add(name_ + " in " + std::to_string(event.type));
        }
        const auto hook = onEvent.find(event.type);
        if (hook != onEvent.end()) {
            return hook->second(event);
        }
        return Component::ProcessEvent(event);
    }
    using Component::ProcessEvent;

    // Every output event this component delivers locally goes to OnOutput.
    void NoteOutput(int type) { AddHandler(type, Handler::Bind(this, &NotingComponent::OnOutput)); }
    void OnOutput(const OutputEvent& event)
    {
        if (journal_ != nullptr) {
            journal_->Add(name_ + " out " + Journal::Hex(event.type) + " " + journal_->NameOf(event.param1));
        }
        const auto hook = onOutput.find(event.type);
        if (hook != onOutput.end()) {
            hook->second(event);
        }
    }

    bool noteComponentEvents = true;
    std::map<int, std::function<bool(const ComponentEvent&)>> onEvent;
    std::map<int, std::function<void(const OutputEvent&)>> onOutput;

private:
    std::string name_;
    Journal* journal_;
    bool* freed_;
};

// A listener (of a top level, usually) that notes every output event.
class ListenerLog : public EventListener<OutputEvent> {
public:
    ListenerLog(const std::string& name, Journal& journal) : name_(name), journal_(journal) {}
    bool ProcessEvent(const OutputEvent& event) override
    {
        journal_.Add(name_ + " " + Journal::Hex(event.type) + " " + journal_.NameOf(event.param1));
        return false;
    }

private:
    std::string name_;
    Journal& journal_;
};

inline ComponentEvent Mouse(int type, int x, int y, int buttons = 0)
{
    ComponentEvent event(type, nullptr);
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    return event;
}

}  // namespace guitest
