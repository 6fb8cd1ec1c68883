#pragma once

#include "mw/Node.h"
#include "mw/RefPtr.h"

#include <functional>
#include <string>

namespace mw {
class Label;
namespace ui {
class TextField;
}
} // namespace mw

// The dialog that asks the player's display name on the daily leaderboards,
// over the whole screen (a blocker takes every touch around it): a text
// field taking what is typed at once (the keyboard, a tap on it, a script's
// `text`), showing the present name until something is typed, and the OK and
// Cancel buttons (menu items, walked by keyboard and controller). OK keeps a
// name that follows the rule (DailyRuns::isName; nothing typed keeps the
// present one) and closes; any other text gives a notice and is typed afresh.
class DailyNameDialog : public mw::Node {
public:
    static constexpr const char* kPrompt = "Your name on the leaderboard";
    static constexpr const char* kRule = "Up to 16 letters, digits, spaces, - and _";
    static constexpr const char* kRefused = "Only letters, digits, spaces, - and _";
    static constexpr const char* kOkText = "OK";
    static constexpr const char* kCancelText = "Cancel";

    // closed runs once the dialog has left its parent.
    static DailyNameDialog* create(std::function<void()> closed);

    void accept();
    void cancel();
    // What is typed so far.
    std::string typed() const;

private:
    bool initWith(std::function<void()> closed);
    void addTexts(float centreX, float top);
    void close();

    std::function<void()> _closed;
    mw::RefPtr<mw::ui::TextField> _field;
    mw::Label* _notice = nullptr;
};
