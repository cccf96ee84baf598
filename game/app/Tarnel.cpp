/*
 * Runs the game application: construction sets an 800 by 600 display mode and makes the object the
 * current GameServices. InitInstance then runs the base start-up, loads plugins, builds the GUI
 * from assets, sets up lighting, listens to the GUI displayer, adds the game's kinds, applies
 * default settings and pushes the splash state. Each frame advances the music fader and the GUI.
 * The destructor undoes only what was set up: the GUI listener and the current-services
 * registration.
 */
#include "game/app/Tarnel.h"

#include "framework/input/XInput.h"
#include "framework/render/Light.h"
#include "framework/render/Material.h"
#include "game/states/CGSSplash.h"
#include "game/ui/FrameBox.h"
#include "gui/display/GUIComponentDisplayer.h"

namespace {

// One key code per action, seven entries to match kActionCount.
constexpr int kKeyboardDefaults[] = {203, 205, 200, 208, 29, 1, 19};
// Controller defaults are consecutive: action 0 gets 219 and action 6 gets 225.
constexpr int kFirstControllerDefault = 219;
constexpr uint32_t kActionCount = 7;

}  // namespace

// The fader reads its volume setting from this object's settings store and fetches the music
// service through MusicOf on every call.
Tarnel::Tarnel() : fader_(*this, &Tarnel::MusicOf, this)
{
    Frame().displayMode.Set(800, 600, 6, false);
    GameServices::SetCurrent(this);
}

Tarnel::~Tarnel()
{
    // The flag is set only after AddListener, so an object whose InitInstance stopped earlier
    // removes nothing it never added.
    if (listensToGui_) {
        GUIComponentDisplayer::Instance().RemoveListener(&states_);
    }
    // Another registered instance is left in place.
    if (GameServices::Current() == this) {
        GameServices::SetCurrent(nullptr);
    }
}

// Matches MusicFader::MusicSource; the context is the object given to the fader at construction.
XMusic* Tarnel::MusicOf(void* application) { return static_cast<Tarnel*>(application)->Framework::Music(); }

bool Tarnel::SetUpAssetProject() { return SetAssetProject(kAssetProject, kDataFolder); }

bool Tarnel::InitInstance()
{
    if (!CXFrameApp::InitInstance()) {
        return false;
    }
    if (!LoadPlugins()) {
        // Without a renderer (no display, a missing back-end) the program
        // ends with a failure exit code.
        exitCode_ = 1;
        return false;
    }
    SetupGUIFromAssets();
    SetUpLighting();
    GUIComponentDisplayer::Instance().AddListener(&states_);
    listensToGui_ = true;
    kinds_.AddGameKinds();
    ApplyDefaultSettings();
    auto* splash = new CGSSplash;
    states_.PushState(splash);
    return true;
}

void Tarnel::SetUpLighting()
{
    XRenderer* renderer = CXFrameApp::Renderer();
    renderer->SetState(22, 26, 0);
    renderer->SetState(23, 26, 0);
    Light light;
    light.Clear();
    light.type = 3;
    light.diffuse = 0xFFC0C0C0u;
    light.ambient = 0xFF101010u;
    light.direction = Vector3(0.75f, -0.75f, -2.0f);
    renderer->SetLight(0, light);
    renderer->SetState(25, 0, 0);
    light.Clear();
    light.type = 3;
    light.diffuse = 0xFF101010u;
    light.ambient = 0xFF707070u;
    light.direction = Vector3(-0.75f, 0.75f, 2.0f);
    renderer->SetLight(1, light);
    renderer->SetState(25, 0, 1);
    // The material's ambient colour matches the value passed to state 16 below.
    Material material;
    material.Clear();
    material.ambient = 0xFF404040u;
    renderer->SetMaterial(material);
    renderer->SetState(16, 0xFF404040u, 0);
}

void Tarnel::ApplyDefaultSettings()
{
    // Defaults apply only while action 0 has no bound key, so existing bindings and volumes are
    // kept.
    if (Framework::BoundKey(0) != 0) {
        return;
    }
    Vantor::XInput* input = Framework::Input();
    if (input == nullptr) {
        return;
    }
    const bool controller = input->HasJoystick();
    for (uint32_t action = 0; action < kActionCount; ++action) {
        // With a joystick every action takes a controller code, otherwise a keyboard code.
        const int key = controller ? kFirstControllerDefault + static_cast<int>(action) : kKeyboardDefaults[action];
        Framework::SetBinding(action, static_cast<uint32_t>(input->MapKeyToVKey(key)));
    }
    LocalRegistry::SetVarI("FX.Volume", 100);
    LocalRegistry::SetVarI("Music.Volume", 80);
}

void Tarnel::ExitInstance()
{
    // States are popped before the base shutdown runs.
    states_.PopAllStates();
    CXFrameApp::ExitInstance();
}

void Tarnel::UpdateFrame(float seconds)
{
    // The fade between pieces advances only through this call.
    fader_.Update(seconds);
    GUIComponentDisplayer::Instance().Update(seconds);
}

void Tarnel::UpdateFixed()
{
    // The main loop already gives the top state its fixed step.
}

bool Tarnel::ProcessEvent(const FrameEvent& event) { return CXFrameApp::ProcessEvent(event); }

void Tarnel::DrawFrameBox(XRenderer& renderer, int x, int y, int columns, int rows) const
{
    FrameBox::Draw(*this, renderer, x, y, columns, rows);
}

void Tarnel::DrawFrameBoxSmall(XRenderer& renderer, int x, int y, int columns, int rows) const
{
    FrameBox::DrawSmall(*this, renderer, x, y, columns, rows);
}
