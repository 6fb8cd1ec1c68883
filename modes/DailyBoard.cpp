/*
 * Shows one day's leaderboard as lines of text and plays the recorded run of an entry that is
 * touched. The lines and touch items are built once; after that, refresh asks for the board at the
 * start and again from update, and show rewrites the texts from the answer. A touch leads through
 * watch, which fetches the recording, to play, which decodes it and pushes a scene over the board.
 * Two flags allow one board request and one recording request at a time, and the callbacks hold a
 * reference that keeps the board alive until they are done.
 */
#include "modes/DailyBoard.h"

#include "modes/DailyModeScene.h"
#include "modes/HintCard.h"
#include "modes/ModeHud.h"
#include "shell/DailyChallenge.h"
#include "shell/RunPlayback.h"

#include "mw/Create.h"
#include "mw/Director.h"
#include "mw/Label.h"
#include "mw/Log.h"
#include "mw/Menu.h"
#include "mw/MenuItem.h"
#include "mw/RefPtr.h"
#include "mw/Sprite.h"
#include "mw/TransitionFade.h"

#include <cstdio>

namespace {

constexpr float kFontSize = 15;
constexpr float kTextX = 20;
constexpr float kWatchSeconds = 0.5f;
constexpr int kOwnLine = 1 + DailyBoard::kTopCount;
constexpr int kNoticeLine = 2 + DailyBoard::kTopCount;

} // namespace

DailyBoard* DailyBoard::create(const std::string& day, float width, float top)
{
    return mw::makeObjectWith<DailyBoard>([&](DailyBoard& board) { return board.initFor(day, width, top); });
}

// Hundredths are cut, not rounded, and the remainder is multiplied before the division, which
// would otherwise give 0. At 60 frames per second, 3725 frames are 62 s and 5 frames, and 5 × 100
// / 60 gives 8: "62.08 s".
std::string DailyBoard::clearTime(int frames)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d s", frames / DailyChallenge::kFramesPerSecond,
                  frames % DailyChallenge::kFramesPerSecond * 100 / DailyChallenge::kFramesPerSecond);
    return text;
}

float DailyBoard::height()
{
    return kLineHeight * static_cast<float>(kLines) + 2 * kMargin;
}

bool DailyBoard::initFor(const std::string& day, float width, float top)
{
    if (!Node::init()) {
        return false;
    }
    _day = day;
    if (mw::Sprite* backing = HintCard::backing(width - 2 * kMargin, height())) {
        backing->setPosition(mw::Vec2(kMargin, top + kLineHeight / 2 + kMargin - height()));
        addChild(backing, -1);
    }
    auto* menu = mw::Menu::create();
    menu->setPosition(mw::Vec2(0, 0));
    addChild(menu, 1);
    const auto lineY = [top](int index) { return top - kLineHeight * static_cast<float>(index); };
    for (int i = 0; i < kLines; ++i) {
        const bool entry = i >= 1 && i <= kTopCount;
        if (!entry) {
            _lines.push_back(addLine(i, this, mw::Vec2(kTextX, lineY(i))));
            continue;
        }
        // An entry: a touch area the width of the board holding its line (a
        // child of the board, so it never calls a board that has gone).
        const std::size_t number = static_cast<std::size_t>(i - 1);
        auto* item = mw::MenuItem::create([this, number](mw::Ref*) {
            // Looked up at the time of the touch, because each answer replaces the entries and may
            // bring fewer of them.
            if (number < _entries.size()) {
                watch(_entries[number]);
            }
        });
        item->setContentSize({width - 4 * kMargin, kLineHeight});
        item->setPosition(mw::Vec2(width / 2, lineY(i)));
        item->setVisible(false);
        menu->addChild(item);
        _entryItems.push_back(item);
        // The item is 4 × kMargin narrower than the board and centred on it, so its left edge lies
        // at 2 × kMargin; taking that off lines the text up with the other lines.
        _lines.push_back(addLine(i, item, mw::Vec2(kTextX - 2 * kMargin, kLineHeight / 2)));
    }
    if (_lines.back() == nullptr) {
        return false;
    }
    _lines[0]->setString("Daily " + day + ": asking the leaderboard...");
    scheduleUpdate();
    refresh();
    return true;
}

mw::Label* DailyBoard::addLine(int index, mw::Node* parent, mw::Vec2 position)
{
    mw::Label* label = ModeHud::makeLabel("", kFontSize);
    label->setAnchorPoint(mw::Vec2(0, 0.5f));
    label->setPosition(position);
    parent->addChild(label, 0, index);
    return label;
}

void DailyBoard::update(float dt)
{
    _sinceAsked += dt;
    if (_sinceAsked >= kRefreshSeconds) {
        refresh();
    }
}

// While an answer is pending, further calls return without resetting the clock. If it takes longer
// than kRefreshSeconds, the first update after it arrives asks again.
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
    // An unreached leaderboard outranks a stored status, so "offline" shows even when the day has
    // one.
    const std::string yours = !board.reached ? "offline" : status.empty() ? "none yet" : status;
    _lines[0]->setString("Daily " + _day + " - your run: " + yours);
    // Emptied when offline, which blanks and hides the entry lines below and leaves a touch
    // nothing to watch.
    _entries = board.reached ? board.entries : std::vector<DailyRuns::Entry>{};
    for (int i = 0; i < kTopCount; ++i) {
        const bool shown = i < static_cast<int>(_entries.size());
        const DailyRuns::Entry* entry = shown ? &_entries[static_cast<std::size_t>(i)] : nullptr;
        _lines[static_cast<std::size_t>(1 + i)]->setString(
            shown ? std::to_string(entry->rank) + ".  " + entry->name + "  " + clearTime(entry->frames) : "");
        _entryItems[static_cast<std::size_t>(i)]->setVisible(shown);
    }
    _lines[kOwnLine]->setString(
        board.hasOwn ? "You: " + std::to_string(board.own.rank) + ".  " + clearTime(board.own.frames) : "");
}

void DailyBoard::notify(const std::string& text)
{
    _lines[kNoticeLine]->setString(text);
}

void DailyBoard::watch(const DailyRuns::Entry& entry)
{
    if (_fetching) {
        return;
    }
    _fetching = true;
    notify("Fetching the run of " + entry.name + "...");
    mw::RefPtr<DailyBoard> self(this);
    // The entry is captured by value because a refresh may replace the list it came from before
    // the recording arrives.
    DailyRuns::fetchRecording(entry.run, [self, entry](const std::optional<std::string>& recording,
                                                       const std::string& reason) {
        self->_fetching = false;
        if (!recording) {
            self->notify("Cannot watch: " + reason);
        } else if (self->isRunning()) {
            self->play(entry, *recording);
        }
    });
}

void DailyBoard::play(const DailyRuns::Entry& entry, const std::string& recording)
{
    std::string problem;
    std::optional<RunPlayback::Run> run = RunPlayback::read(recording, problem);
    // A recording that cannot be read pushes no scene; the exact problem goes to the log and the
    // player gets a general notice.
    if (!run) {
        mw::log("the run %lld cannot be watched: %s", entry.run, problem.c_str());
        notify("Cannot watch: the recording is damaged");
        return;
    }
    // Clears the fetching notice, which would otherwise still be there when the player comes back
    // to the board.
    notify("");
    mw::Director::getInstance()->pushScene(
        mw::TransitionFade::create(kWatchSeconds, DailyModeScene::createWatching({_day, entry.name, std::move(*run)})));
}
