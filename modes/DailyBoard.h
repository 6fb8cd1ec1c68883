#pragma once

#include "shell/DailyRuns.h"

#include "mw/Node.h"

#include <string>
#include <vector>

namespace mw {
class Label;
class MenuItem;
} // namespace mw

// The daily challenge's leaderboard panel, shown over the win panel of a
// daily game and on the daily challenge's own screen: the day, the player's
// latest run of the day (queued, pending, proven or refused, or "offline" when
// the server cannot be reached), the day's top 20 (rank, name, clear time) and
// the player's own rank. It asks the server again every few seconds while it
// shows, so a pending run turns proven in front of the player. Each entry is a
// menu item (touched, or walked to by keyboard and controller): it fetches
// the entry's recording and pushes a watch of it (DailyModeScene); a
// recording that cannot be had or read gives a notice line instead.
class DailyBoard : public mw::Node {
public:
    static constexpr int kTopCount = 20;
    static constexpr float kRefreshSeconds = 2;
    static constexpr float kLineHeight = 16;
    static constexpr float kMargin = 10;
    // The status line, a line for each entry, the player's own, the notice.
    static constexpr int kLines = 3 + kTopCount;

    static DailyBoard* create(const std::string& day, float width, float top);

    // The clear time as the board writes it: seconds with two decimals.
    static std::string clearTime(int frames);
    // How tall the board is.
    static float height();

    void update(float dt) override;

    // Fetches the entry's recording and watches it.
    void watch(const DailyRuns::Entry& entry);
    // The notice line (a recording that cannot be watched).
    void notify(const std::string& text);

private:
    bool initFor(const std::string& day, float width, float top);
    mw::Label* addLine(int index, mw::Node* parent, mw::Vec2 position);
    void refresh();
    void show(const DailyRuns::Board& board);
    void play(const DailyRuns::Entry& entry, const std::string& recording);

    std::string _day;
    bool _asking = false;
    bool _fetching = false;
    float _sinceAsked = 0;
    std::vector<mw::Label*> _lines;
    std::vector<mw::MenuItem*> _entryItems;
    std::vector<DailyRuns::Entry> _entries;
};
