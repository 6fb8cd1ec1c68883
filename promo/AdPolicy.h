#pragma once

#include "shell/GameEvents.h"

#include <string>

// What the host is asked at each moment of play: the banner is up exactly
// while a game is on screen (hidden at the title and whenever a game is left),
// a game's result offers the paced full-screen ad (GlobalConfig's pacing), the
// tracker hears the name of each screen as it is set up ("HomeScene" for the
// title) and of each endless level won, and the rate items open the rating page.
class AdPolicy : public GameEvents {
public:
    static constexpr const char* kTitleScreenName = "HomeScene";

    void titleShown() override;
    void screenShown(const std::string& trackingName) override;
    void playBegan() override;
    void playLeft() override;
    void gameEnded() override;
    void levelWon(const std::string& trackingName) override;
    void ratingAsked() override;
};
