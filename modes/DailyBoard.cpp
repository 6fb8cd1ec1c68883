#include "modes/DailyBoard.h"

#include "modes/HintCard.h"
#include "modes/ModeHud.h"
#include "shell/DailyChallenge.h"

#include "mw/Create.h"
#include "mw/Label.h"
#include "mw/RefPtr.h"
#include "mw/Sprite.h"

#include <cstdio>

namespace {

constexpr float kLineHeight = 16;
constexpr float kFontSize = 15;
constexpr float kMargin = 10;
// The status line, then a line for each entry, then the player's own.
constexpr int kLines = 2 + DailyBoard::kTopCount;

} // namespace

DailyBoard* DailyBoard::create(const std::string& day, float width, float top)
{
    return mw::makeObjectWith<DailyBoard>([&](DailyBoard& board) { return board.initFor(day, width, top); });
}

std::string DailyBoard::clearTime(int frames)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d s", frames / DailyChallenge::kFramesPerSecond,
                  frames % DailyChallenge::kFramesPerSecond * 100 / DailyChallenge::kFramesPerSecond);
    return text;
}

bool DailyBoard::initFor(const std::string& day, float width, float top)
{
    if (!Node::init()) {
        return false;
    }
    _day = day;
    _width = width;
    _top = top;
    const float height = kLineHeight * static_cast<float>(kLines) + 2 * kMargin;
    if (mw::Sprite* backing = HintCard::backing(width - 2 * kMargin, height)) {
        backing->setPosition(mw::Vec2(kMargin, top + kLineHeight / 2 + kMargin - height));
        addChild(backing, -1);
    }
    for (int i = 0; i < kLines; ++i) {
        mw::Label* label = ModeHud::makeLabel("", kFontSize);
        if (label == nullptr) {
            return false;
        }
        label->setAnchorPoint(mw::Vec2(0, 0.5f));
        label->setPosition(mw::Vec2(20, top - kLineHeight * static_cast<float>(i)));
        addChild(label, 0, i);
    }
    line(0)->setString("Daily " + day + ": asking the leaderboard...");
    scheduleUpdate();
    refresh();
    return true;
}

mw::Label* DailyBoard::line(int index)
{
    return static_cast<mw::Label*>(getChildByTag(index));
}

void DailyBoard::update(float dt)
{
    _sinceAsked += dt;
    if (_sinceAsked >= kRefreshSeconds) {
        refresh();
    }
}

void DailyBoard::refresh()
{
    if (_asking) {
        return;
    }
    _asking = true;
    _sinceAsked = 0;
    DailyRuns::sync();
    mw::RefPtr<DailyBoard> self(this);
    DailyRuns::fetchBoard(_day, kTopCount, [self](const DailyRuns::Board& board) {
        self->_asking = false;
        self->show(board);
    });
}

void DailyBoard::show(const DailyRuns::Board& board)
{
    const std::string status = DailyRuns::latestStatus(_day);
    line(0)->setString("Daily " + _day + " - your run: " + (board.reached ? status : "offline"));
    for (int i = 0; i < kTopCount; ++i) {
        const bool shown = board.reached && i < static_cast<int>(board.entries.size());
        line(1 + i)->setString(shown ? std::to_string(board.entries[i].rank) + ".  " + board.entries[i].name + "  " +
                                           clearTime(board.entries[i].frames)
                                     : "");
    }
    line(kLines - 1)
        ->setString(board.hasOwn ? "You: " + std::to_string(board.own.rank) + ".  " + clearTime(board.own.frames)
                                 : "");
}
