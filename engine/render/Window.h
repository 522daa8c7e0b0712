#pragma once
// Window: the platform window with its OpenGL 3.3 core context, or the same context with no
// display at all (SDL's offscreen video driver), for screenshots and rendering tests. It also reads
// the platform's events: fingers, mouse and keys go into an InputQueue in drawable pixels with the
// origin at the lower left (the mouse's left button is finger 0; touch-screen fingers count from
// 1), and the window's own changes come back as a list. Several may be open at once (offscreen
// renderers in tests); each renderer makes its own window's context current before it draws.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/base/Result.h"

namespace engine {

class InputQueue;

struct WindowConfig {
    std::string title = "Window";
    int width = 540;   // the window's size in screen points; offscreen, the drawable's pixels
    int height = 960;
    bool resizable = true;
    bool offscreen = false;  // no display: nothing is shown and no events arrive
    bool vsync = true;
};

enum class WindowChange { FocusGained, FocusLost, Minimized, Restored, Resized, CloseRequested };

class Window {
public:
    // Opens the window and makes its context current. Fails, saying why, when the video driver or
    // an OpenGL 3.3 core context can't be had.
    static Result<std::unique_ptr<Window>> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The framebuffer's size in pixels (larger than the window's points on a high-density screen).
    glm::ivec2 drawableSize() const;
    bool offscreen() const { return m_offscreen; }
    // Whether presenting waits for the display's refresh, and that refresh in Hz (0: unknown).
    bool vsync() const;
    int refreshRate() const;
    // Lets the display blank after idling, or keeps it awake.
    void SetScreenSaver(bool allowed);
    // "Mesa llvmpipe, OpenGL 4.5 (Core Profile)": for the one information line at start-up.
    std::string Describe() const;

    // Takes every pending platform event; waits up to waitSeconds for the first one when there
    // is none (0: never waits).
    std::vector<WindowChange> PollEvents(InputQueue& input, double waitSeconds = 0);
    // Shows the frame drawn since the last call.
    void Present();
    // Makes this window's context the current one (opening another window changes it).
    void MakeCurrent();

    // Where the renderer finds the context's functions.
    static void* GetProcAddress(const char* name);
    // Whether a window could be shown: a display server is named in the environment.
    static bool HasDisplay();

private:
    Window() = default;
    glm::vec2 ToDrawable(float x, float y) const;  // window points, origin top left
    int FingerFor(long long touchId, long long fingerId, bool create);

    void* m_window = nullptr;   // SDL_Window*
    void* m_context = nullptr;  // SDL_GLContext
    bool m_offscreen = false;
    bool m_mouseDown = false;
    struct TouchFinger {
        long long touch, finger;
        int id;
    };
    std::vector<TouchFinger> m_fingers;
};

}  // namespace engine
