#pragma once

#include <memory>
#include <string>

// The moments of play that the host's ads and tracker answer. A scene raises
// one where it happens and knows nothing of ads; the installed listener
// (AdPolicy in promo/) decides what, if anything, the host is asked. While no
// listener is installed an event does nothing: that is what each method of
// this class does. Main thread only.
class GameEvents {
public:
    virtual ~GameEvents() = default;

    // The title scene was set up.
    virtual void titleShown() {}
    // A screen was set up; trackingName names it ("LevelSelectScene",
    // "TimerModeScene-1").
    virtual void screenShown(const std::string& /*trackingName*/) {}
    // A game scene finished coming on screen (also when it comes back from a
    // pushed scene).
    virtual void playBegan() {}
    // A game scene is being left: it exits, or quits to the title.
    virtual void playLeft() {}
    // A game came to its result: won, lost or out of time.
    virtual void gameEnded() {}
    // An endless level was won; trackingName names the game as it was set up.
    virtual void levelWon(const std::string& /*trackingName*/) {}
    // The player asked to rate the app.
    virtual void ratingAsked() {}

    // Installs the listener (null removes it); the previous one is destroyed.
    static void install(std::unique_ptr<GameEvents> listener);
    // The installed listener, or one that ignores every event.
    static GameEvents& current();
};
