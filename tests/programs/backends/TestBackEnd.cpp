// One test back-end, built once per library: TEST_BACKEND_KIND picks the
// contract (1 renderer, 2 sound, 3 music, 4 input) and TEST_BACKEND_INIT_OK
// whether its Initialize succeeds. Every call it gets is recorded in the
// shared BackEndLog under the kind's name.
#include "BackEndLog.h"

#include "../../support/DevicelessInput.h"
#include "../../support/NullRenderer.h"
#include "framework/sound/XNullMusic.h"
#include "framework/sound/XNullSound.h"

#include <string>

namespace {

// Appends to the log instance that the test program and every loaded back-end share.
void Record(const std::string& call) { BackEndLog::Instance().Add(call); }

// Turns a null text into an empty string so that no record is built from a null pointer; only some
// kinds call it, hence maybe_unused.
[[maybe_unused]] std::string Name(const char* text) { return text != nullptr ? text : ""; }

#if TEST_BACKEND_KIND == 1

class TestRenderer : public NullRenderer {
public:
    // Records size, bits and fullscreen as numbers, for example "Renderer.Initialize 800 600 32
    // 0".
    bool Initialize(int width, int height, int bits, HWND, bool fullscreen, Osk::IEnvironment*) override
    {
        Record("Renderer.Initialize " + std::to_string(width) + " " + std::to_string(height) + " " +
               std::to_string(bits) + " " + std::to_string(fullscreen ? 1 : 0));
        // The result is fixed by the library's build setting, whatever the arguments.
        return TEST_BACKEND_INIT_OK;
    }
    void Release() override { Record("Renderer.Release"); }
    void Shutdown() override { Record("Renderer.Shutdown"); }
    void Resize() override { Record("Renderer.Resize"); }
    bool BeginFrame() override
    {
        Record("Renderer.BeginFrame");
        // The test decides whether a frame may start through the log's beginFrame flag.
        return BackEndLog::Instance().beginFrame;
    }
    void EndFrame() override { Record("Renderer.EndFrame"); }
    void Present(const RECT* source, const RECT* destination) override
    {
        Record(std::string("Renderer.Present") + (source == nullptr ? " -" : " src") +
               (destination == nullptr ? " -" : " dst"));
    }
    bool SetMode(const DisplayMode& mode) override
    {
        Record("Renderer.SetMode " + std::to_string(mode.width) + " " + std::to_string(mode.height) + " " +
               std::to_string(mode.format) + " " + std::to_string(mode.fullscreen ? 1 : 0));
        BackEndLog& log = BackEndLog::Instance();
        // Only an accepted mode change updates the fullscreen answer; a refused one leaves
        // IsFullscreen reporting the old state.
        if (log.setMode) {
            log.fullscreen = mode.fullscreen;
        }
        return log.setMode;
    }
    bool IsFullscreen() const override { return BackEndLog::Instance().fullscreen; }
    void SetState(uint32_t state, uint32_t value, uint32_t stage) override
    {
        Record("Renderer.SetState " + std::to_string(state) + " " + std::to_string(value) + " " +
               std::to_string(stage));
    }
    void SetViewport(const Viewport&) override { Record("Renderer.SetViewport"); }
    void GetViewport(Viewport&) const override { Record("Renderer.GetViewport"); }
    // Size and depth are read from the log on each call, so a test changes them without touching
    // the renderer.
    int Width() const override { return BackEndLog::Instance().width; }
    int Height() const override { return BackEndLog::Instance().height; }
    uint32_t Depth() const override { return BackEndLog::Instance().depth; }
    void StartDisplay(int first, int second) override
    {
        Record("Renderer.StartDisplay " + std::to_string(first) + " " + std::to_string(second));
    }
    XFont* DefaultFont() override
    {
        Record("Renderer.DefaultFont");
        return reinterpret_cast<XFont*>(&font_);
    }
    void PrintText(XFont*, int x, int y, const char* text, uint32_t colour, float) override
    {
        char head[64];
        // The colour is written as eight upper-case hex digits into the 64-byte head. The text is
        // appended afterwards as a std::string, so its length is not bounded by that buffer.
        std::snprintf(head, sizeof head, "Renderer.PrintText %d %d %08X ", x, y, colour);
        Record(head + Name(text));
    }
    void RenderTextureSection(int x, int y, const TextureSection*, uint32_t, int, int, uint32_t, float) override
    {
        Record("Renderer.RenderTextureSection " + std::to_string(x) + " " + std::to_string(y));
    }
    void SetRenderMode(int mode) override { Record("Renderer.SetRenderMode " + std::to_string(mode)); }
    void SaveScreenshot(const char* fileName) override { Record("Renderer.SaveScreenshot " + Name(fileName)); }

private:
    int font_ = 0;
};

using Interface = XRenderer;
using Implementation = TestRenderer;

#elif TEST_BACKEND_KIND == 2

class TestSound : public XNullSound {
public:
    bool Initialize(Osk::IEnvironment*, HWND, int option) override
    {
        // The option number goes into the record so that tests can check what the framework
        // passed.
        Record("Sound.Initialize " + std::to_string(option));
        return TEST_BACKEND_INIT_OK;
    }
    bool Release() override
    {
        Record("Sound.Release");
        return true;
    }
    bool SetVolume(int volume, int second) override
    {
        Record("Sound.SetVolume " + std::to_string(volume) + " " + std::to_string(second));
        return true;
    }
};

using Interface = XSound;
using Implementation = TestSound;

#elif TEST_BACKEND_KIND == 3

class TestMusic : public XNullMusic {
public:
    bool Initialize(Osk::IEnvironment*, HWND) override
    {
        Record("Music.Initialize");
        return TEST_BACKEND_INIT_OK;
    }
    bool Release() override
    {
        Record("Music.Release");
        return true;
    }
    bool SetVolume(int volume) override
    {
        Record("Music.SetVolume " + std::to_string(volume));
        return true;
    }
};

using Interface = XMusic;
using Implementation = TestMusic;

#else

// Answers as an input service without devices, its mouse resting at
// (10, 20), and records its life cycle; keys the test logs as pressed are
// reported once each.
class TestInput : public DevicelessInput {
public:
    TestInput() : DevicelessInput(10, 20) {}

    bool Initialize(Osk::IEnvironment*, HWND) override
    {
        Record("Input.Initialize");
        return TEST_BACKEND_INIT_OK;
    }
    bool Release() override
    {
        Record("Input.Release");
        return true;
    }
    void TaskRun(float) override { Record("Input.TaskRun"); }
    bool KeyReleasedPressed(int key) override
    {
        // Each logged press is used up when reported: one multiset entry is erased per true
        // answer, so a key logged twice is reported twice and then no more.
        std::multiset<int>& keys = BackEndLog::Instance().pressedKeys;
        const auto found = keys.find(key);
        if (found == keys.end()) {
            return false;
        }
        keys.erase(found);
        return true;
    }
};

using Interface = Vantor::XInput;
using Implementation = TestInput;

#endif

}  // namespace

// The symbol the loader looks up. It returns a function-local static, so every call gives the same
// back-end object, built on the first call.
extern "C" __attribute__((visibility("default"))) Interface* GetInterface()
{
    static Implementation backEnd;
    return &backEnd;
}
