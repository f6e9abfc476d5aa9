#pragma once
// Input state the game reads, and the feed a front-end (or a test) fills between frames.
//
// Everything fed goes into a queue; the input hook (FramePhase::Input, order 0) applies the queue
// at the start of the next frame, so every read during a frame sees one stable picture.
//
// Coordinates: pixels, (0, 0) at the bottom-left of the screen (front-ends flip y if needed).
//
// Edge rule, for touches, mouse buttons and keys: every press shows in exactly one frame and its
// release in a later frame, so a quick tap is never lost. When an event cannot show in the frame
// being built without hiding an earlier one (a release of a touch or button that went down this
// frame, a new press of one released this frame), that event and every later event for the same
// finger, button or key are held over to the next frame, in order. A touch that goes down and up
// between two frames is therefore Began in one frame and Ended in the next.
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Trovask::Engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame; zero in the Began frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    float pressure = 1.0f;
    // 1 for a fresh touch; one more for each quick tap at the same spot before it.
    int tapCount = 1;
};

// Back is the platform back key; desktop front-ends report Escape as Back as well.
enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, Space, Escape, Tab, Back,
    Count
};

class Input {
public:
    // Mouse buttons 0 (left), 1 (right), 2 (middle), 3 and 4; others throw std::out_of_range.
    static constexpr int MouseButtonCount = 5;
    // A new touch counts as a repeated tap when it begins this soon after the previous touch
    // ended, within TapRadiusInches of where it ended.
    static constexpr double TapInterval = 0.3;
    static constexpr float TapRadiusInches = 0.25f;
    // Text fed between two frames is cut (on a character boundary) beyond this many bytes.
    static constexpr size_t MaxTextPerFrame = 1024;

    // Touches of this frame, oldest first; those Ended or Canceled last frame are gone.
    static int TouchCount();
    // Throws std::out_of_range for an index outside 0..TouchCount()-1.
    static Touch GetTouch(int index);
    static bool TouchSupported();

    // When on (the default), the first touch (one that begins while no touch drives the mouse)
    // presses mouse button 0 and moves the mouse with it until it ends, so click-style code works
    // on phones. Touches that begin while it is down do not take over.
    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    static Vector2 MousePosition();
    // Wheel movement fed since the previous frame.
    static Vector2 MouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // KeyCode::None and Count throw std::out_of_range.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();
    // Text typed since the previous frame, UTF-8.
    static const std::string& InputString();

    // Losing focus releases every held key and button and cancels every touch.
    static bool HasFocus();

    // Acceleration in g; zero while no accelerometer is present.
    static Vector3 Acceleration();
    static bool AccelerometerAvailable();
    // Degrees per second, device attitude and gravity in g; identity / zero without a gyroscope.
    static Vector3 GyroRotationRate();
    static Quaternion GyroAttitude();
    static Vector3 GyroGravity();
    static bool GyroAvailable();
};

class Screen {
public:
    // Defaults: 1280 x 720 at 96 dpi, safe area the full screen.
    static int Width();
    static int Height();
    static float Dpi();
    // The part of the screen clear of notches and rounded corners, in pixels.
    static Rect SafeArea();
};

// What a front-end calls between frames. Invalid values throw std::invalid_argument at once.
class InputFeed {
public:
    static void TouchDown(int fingerId, Vector2 position, float pressure = 1.0f);
    static void TouchMove(int fingerId, Vector2 position, float pressure = 1.0f);
    static void TouchUp(int fingerId, Vector2 position);
    static void TouchCancel(int fingerId);
    static void SetTouchSupported(bool supported);

    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void MouseWheel(Vector2 delta);

    static void Key(KeyCode key, bool down);
    static void Text(std::string_view utf8);
    static void Focus(bool focused);

    // A reading marks the sensor present; SetXAvailable(false) reports it gone.
    static void Accelerometer(Vector3 acceleration);
    static void SetAccelerometerAvailable(bool available);
    static void Gyroscope(Vector3 rotationRate, Quaternion attitude, Vector3 gravity);
    static void SetGyroAvailable(bool available);

    // A new screen size resets the safe area to the full screen; feed SafeArea after it.
    static void ScreenSize(int width, int height);
    static void Dpi(float dpi);
    static void SafeArea(Rect area);
};

} // namespace Trovask::Engine
