/*
 * Keeps one installed navigation and puts a fallback in its place while there is none, so callers
 * get a reference either way and need only check the returned scene for null.
 */
#include "shell/Navigation.h"

#include "mw/Log.h"

namespace {

// Answers every way with no scene, saying so once a call.
class NoNavigation : public Navigation {
public:
    mw::Scene* title(bool) override { return refuse("title"); }
    mw::Scene* game(const GameRequest&) override { return refuse("game"); }
    mw::Scene* levelSelect() override { return refuse("level select"); }
    mw::Scene* gallery() override { return refuse("gallery"); }
    mw::Scene* daily() override { return refuse("daily challenge"); }

private:
    static mw::Scene* refuse(const char* where)
    {
        mw::log("no navigation installed: cannot go to the %s scene", where);
        return nullptr;
    }
};

std::unique_ptr<Navigation>& installed()
{
    static std::unique_ptr<Navigation> navigation;
    return navigation;
}

} // namespace

void Navigation::install(std::unique_ptr<Navigation> navigation)
{
    installed() = std::move(navigation);
}

// The next install destroys the installed object, so a reference from here must not be kept across
// one.
Navigation& Navigation::current()
{
    static NoNavigation none;
    return installed() ? *installed() : none;
}
