#pragma once

#include "shell/DailyRuns.h"

#include "mw/Node.h"

#include <string>

namespace mw {
class Label;
}

// The daily challenge's leaderboard panel, shown over the win panel of a
// daily game: the day, the player's latest run of the day (queued, pending,
// proven or refused, or "offline" when the server cannot be reached), the
// day's top 20 (rank, name, clear time) and the player's own rank. It asks
// the server again every few seconds while it shows, so a pending run turns
// proven in front of the player.
class DailyBoard : public mw::Node {
public:
    static constexpr int kTopCount = 20;
    static constexpr float kRefreshSeconds = 2;

    static DailyBoard* create(const std::string& day, float width, float top);

    // The clear time as the board writes it: seconds with two decimals.
    static std::string clearTime(int frames);

    void update(float dt) override;

private:
    bool initFor(const std::string& day, float width, float top);
    void refresh();
    void show(const DailyRuns::Board& board);
    mw::Label* line(int index);

    std::string _day;
    float _width = 0;
    float _top = 0;
    bool _asking = false;
    float _sinceAsked = 0;
};
