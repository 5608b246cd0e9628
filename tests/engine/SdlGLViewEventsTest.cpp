/*
 * Checks that a GLView passes SDL input and its own window events to the ViewEvents object given
 * to setEvents, and nothing once it is taken away. A strict gmock double stands in for those
 * events, so any call the test did not expect fails it. Giving the view an events object hands it
 * the view's text input backend through attachTextInput, and taking it away calls detachTextInput.
 * The helpers push hand-made events onto SDL's queue, and a single pollEvents drains them into the
 * events object in the order they were pushed.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/render/GLView.h"
#include "engine/render/TextInputBackend.h"
#include "engine/render/ViewEvents.h"

namespace {

using ::testing::_;
using ::testing::NotNull;
using ::testing::StrictMock;

// Wrapped in StrictMock by the tests, so every call on one of these overrides that no EXPECT_CALL
// allows is a failure.
class MockViewEvents : public engine::ViewEvents {
public:
    MOCK_METHOD(void, mouseButtonDown, (int, const engine::Vec2&), (override));
    MOCK_METHOD(void, mouseButtonUp, (int, const engine::Vec2&), (override));
    MOCK_METHOD(void, mouseMoved, (const engine::Vec2&), (override));
    MOCK_METHOD(void, mouseWheel, (float, float), (override));
    MOCK_METHOD(void, keyDown, (engine::KeyCode), (override));
    MOCK_METHOD(void, keyRepeated, (engine::KeyCode), (override));
    MOCK_METHOD(void, keyUp, (engine::KeyCode), (override));
    MOCK_METHOD(void, fingerDown, (std::int64_t, const engine::Vec2&), (override));
    MOCK_METHOD(void, fingerMoved, (std::int64_t, const engine::Vec2&), (override));
    MOCK_METHOD(void, fingerUp, (std::int64_t, const engine::Vec2&), (override));
    MOCK_METHOD(engine::Vec2, getCursorPosition, (), (const, override));
    MOCK_METHOD(bool, isButtonHeld, (int), (const, override));
    MOCK_METHOD(void, commitText, (const std::string&), (override));
    MOCK_METHOD(void, compose, (const std::string&), (override));
    MOCK_METHOD(bool, pressTextKey, (engine::KeyCode, bool), (override));
    MOCK_METHOD(void, attachTextInput, (engine::TextInputBackend*), (override));
    MOCK_METHOD(void, detachTextInput, (const engine::TextInputBackend*), (override));
    MOCK_METHOD(void, pictureLost, (), (override));
    MOCK_METHOD(void, focusLost, (), (override));
    MOCK_METHOD(void, enteredBackground, (), (override));
    MOCK_METHOD(void, willEnterForeground, (), (override));
};

// Only the event type and the window sub-event are set; every other field, the window ID included,
// stays zero from the value-initialisation.
void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

// A left press at (100, 200); the test expects it as button 0, so SDL's left button number is not
// passed on unchanged.
void pushLeftPress() {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 200;
    SDL_PushEvent(&event);
}

// With what opening the window queued already handled.
engine::RefPtr<engine::GLView> openWindow() {
    engine::RefPtr<engine::GLView> view(
        engine::GLView::createWithRect("Zandorel", engine::Rect(0.0F, 0.0F, 1024.0F, 700.0F)));
    // A null view is returned as it is, for the caller's ASSERT to report.
    if (view) view->pollEvents();
    return view;
}

// The window knows nothing above it: what happens to it and what the player
// does reach only the events it was given, its text input with them.
TEST(SdlGLViewEvents, TheWindowReportsInputAndItsOwnEventsToTheEventsItWasGiven) {
    const engine::RefPtr<engine::GLView> view = openWindow();
    ASSERT_NE(view.get(), nullptr);
    StrictMock<MockViewEvents> events;
    // Expected before setEvents because attaching happens during that call.
    EXPECT_CALL(events, attachTextInput(NotNull()));
    view->setEvents(&events);

    ::testing::InSequence inOrder;
    // Under InSequence these four calls must arrive in push order: the press first, then the three
    // window events.
    EXPECT_CALL(events, mouseButtonDown(0, _));
    EXPECT_CALL(events, focusLost());
    // Minimizing is reported as enteredBackground and restoring as willEnterForeground.
    EXPECT_CALL(events, enteredBackground());
    EXPECT_CALL(events, willEnterForeground());
    pushLeftPress();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    view->pollEvents();

    // Expected before setEvents(nullptr), and still inside InSequence, so the detach must come
    // after the other four calls.
    EXPECT_CALL(events, detachTextInput(NotNull()));
    view->setEvents(nullptr);
}

TEST(SdlGLViewEvents, EventsTakenAwayHearNothingMore) {
    const engine::RefPtr<engine::GLView> view = openWindow();
    ASSERT_NE(view.get(), nullptr);
    StrictMock<MockViewEvents> events;
    EXPECT_CALL(events, attachTextInput(NotNull()));
    EXPECT_CALL(events, detachTextInput(NotNull()));
    view->setEvents(&events);
    view->setEvents(nullptr);

    // The mock is strict and expects nothing more, so any call this press or focus loss produced
    // would fail the test.
    pushLeftPress();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    view->pollEvents();
    view->end();
}

}  // namespace
