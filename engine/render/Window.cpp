/*
 * Opens an SDL window with an OpenGL 3.3 core context, visible or offscreen, and turns SDL events
 * into engine input and window changes. Open does the set-up in stages, and the destructor undoes
 * whichever of them were reached. PollEvents feeds keys, mouse and touches to the InputQueue and
 * returns window-level changes to the caller. Mouse and touch share one finger numbering, kept in
 * m_mouseDown and m_fingers between calls: 0 for the left button, 1 and up for touches. Positions
 * are passed on in drawable pixels with y counted from the bottom.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/input/InputQueue.h"

namespace engine {
namespace {

SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }

// SDL keeps one current error message, so this has to run right after the failing call. In a
// return statement the text is copied before the local Window is destroyed, whose own SDL calls
// might replace it.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const WindowConfig& config) {
    // Offscreen whatever the environment asks for; otherwise the environment's or SDL's choice.
    if (config.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // The mouse is finger 0 and touches are fingers of their own: no events made up from the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SdlError("can't start the video driver"));

    // Created only after the driver has started: from here on each early return destroys this
    // object, whose SDL_QuitSubSystem matches the one successful init above.
    std::unique_ptr<Window> window(new Window());
    window->m_offscreen = config.offscreen;
    // SDL reads these attributes when it creates the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (config.resizable && !config.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    window->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.width, config.height, flags);
    if (!window->m_window) return Fail(SdlError("can't open the window"));  // the destructor quits the driver
    window->m_context = SDL_GL_CreateContext(Sdl(window->m_window));
    if (!window->m_context) return Fail(SdlError("can't create an OpenGL 3.3 core context"));
    if (SDL_GL_MakeCurrent(Sdl(window->m_window), window->m_context) != 0)
        return Fail(SdlError("can't make the OpenGL context current"));
    if (!config.offscreen) {
        // Adaptive sync first, then plain; without either the frame loop paces itself.
        if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        if (!config.vsync) SDL_GL_SetSwapInterval(0);
    }
    return window;
}

// The context goes before the window it was made for, and the driver last.
Window::~Window() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(Sdl(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(m_window), &w, &h);
    return {w, h};
}

// Adaptive sync reports -1, so anything but 0 counts as on.
bool Window::vsync() const { return !m_offscreen && SDL_GL_GetSwapInterval() != 0; }

// 0 means unknown: offscreen, a failed query, or a display that SDL reports no rate for.
int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (m_offscreen || SDL_GetWindowDisplayMode(Sdl(m_window), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::SetScreenSaver(bool allowed) {
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

// The strings describe whichever context is current on the calling thread, so call this with the
// window's own one current.
std::string Window::Describe() const {
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "OpenGL";
    const auto text = [&](unsigned what) {
        const unsigned char* s = getString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    constexpr unsigned kRenderer = 0x1F01, kVersion = 0x1F02;  // GL_RENDERER, GL_VERSION
    return text(kRenderer) + ", OpenGL " + text(kVersion) + (m_offscreen ? ", offscreen" : "");
}

// Window coordinates may be coarser than pixels on a high-DPI display, and they count y downwards.
// With an 800x600 window and a 1600x1200 drawable, (100, 50) is scaled by 2 and flipped to (200,
// 1100). A window size of 0 falls back to a scale of 1 rather than dividing by it.
glm::vec2 Window::ToDrawable(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(Sdl(m_window), &ww, &wh);
    const glm::ivec2 d = drawableSize();
    const float sx = ww > 0 ? float(d.x) / float(ww) : 1.0f, sy = wh > 0 ? float(d.y) / float(wh) : 1.0f;
    return {x * sx, float(d.y) - y * sy};
}

int Window::FingerFor(long long touchId, long long fingerId, bool create) {
    for (const TouchFinger& f : m_fingers)
        if (f.touch == touchId && f.finger == fingerId) return f.id;
    if (!create) return -1;
    int id = 1;  // the smallest free id: finger ids are reused as a phone reuses them
    // Each increment sets taken and so forces another pass, since an entry earlier in the list may
    // hold the new number. With ids 2 and 1 in the list, the first pass goes from 1 to 2, the
    // second finds 2 taken and moves to 3, and the third finds 3 free.
    for (bool taken = true; taken; ) {
        taken = false;
        for (const TouchFinger& f : m_fingers)
            if (f.id == id) {
                taken = true;
                ++id;
            }
    }
    m_fingers.push_back({touchId, fingerId, id});
    return id;
}

std::vector<WindowChange> Window::PollEvents(InputQueue& input, double waitSeconds) {
    std::vector<WindowChange> changes;
    SDL_Event e;
    // Only the first fetch may block, and for waitSeconds at most; the loop then drains what is
    // queued without waiting.
    bool have = waitSeconds > 0 ? SDL_WaitEventTimeout(&e, int(waitSeconds * 1000)) != 0 : SDL_PollEvent(&e) != 0;
    for (; have; have = SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            changes.push_back(WindowChange::CloseRequested);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: changes.push_back(WindowChange::FocusGained); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: changes.push_back(WindowChange::FocusLost); break;
            case SDL_WINDOWEVENT_MINIMIZED: changes.push_back(WindowChange::Minimized); break;
            case SDL_WINDOWEVENT_RESTORED: changes.push_back(WindowChange::Restored); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: changes.push_back(WindowChange::Resized); break;
            case SDL_WINDOWEVENT_CLOSE: changes.push_back(WindowChange::CloseRequested); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p = ToDrawable(float(e.motion.x), float(e.motion.y));
            input.MouseMove(p);
            if (m_mouseDown) input.FingerMove(0, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            const glm::vec2 p = ToDrawable(float(e.button.x), float(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            input.MouseMove(p);
            if (down) input.MouseDown(button);
            else input.MouseUp(button);
            // Finger 0 goes down and up strictly in turn: a second press, or a release without a
            // press, still reaches MouseDown or MouseUp but moves no finger.
            if (button == 0 && down != m_mouseDown) {
                m_mouseDown = down;
                if (down) input.FingerDown(0, p);
                else input.FingerUp(0, p);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::ivec2 d = drawableSize();
            // Touch positions are fractions of the window with y down; the engine counts from the bottom.
            const glm::vec2 p{e.tfinger.x * float(d.x), (1.0f - e.tfinger.y) * float(d.y)};
            // Only a touch going down gets a new id. Motion or release of an unknown touch gives
            // -1 and is dropped.
            const int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) input.FingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION) input.FingerMove(id, p);
            else {
                input.FingerUp(id, p);
                std::erase_if(m_fingers, [&](const TouchFinger& f) { return f.id == id; });
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            if (!name || !*name) break;
            if (e.type == SDL_KEYDOWN) input.KeyDown(name);
            else input.KeyUp(name);
            break;
        }
        default:
            break;
        }
    }
    return changes;
}

void Window::Present() {
    if (!m_offscreen) SDL_GL_SwapWindow(Sdl(m_window));
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(Sdl(m_window), m_context); }

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

bool Window::HasDisplay() {
    // A variable set to an empty string counts as no display.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

}  // namespace engine
