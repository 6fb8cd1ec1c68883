/*
 * Builds the sample catalogue from a compiled-in table, or reads it from and writes it to a JSON
 * file in a given folder. Loading parses the whole file, checks its outer shape, then keeps the
 * entries that have the required texts. Saving writes the same member names that loading looks up,
 * so the two must change together or a saved catalogue no longer reads back. File errors are
 * reported on standard error and through the return value, not by exceptions.
 */
#include "tools/adservice/SampleCatalog.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace adservice {

namespace {

struct AppText {
    const char* id;
    const char* title;
    const char* description;
    const char* star;
};

// The order here becomes the order of the catalogue's apps, and SamplePainter takes an app's
// colour, emblem and printed number from its position. Inserting a row in the middle therefore
// changes the pictures of the apps after it. Ids must differ, since each is also the folder of the
// app's thumbnail.
const AppText kBuiltInApps[] = {
    {"pebble-garden", "Pebble Garden", "Rake the sand, place the stones and grow a calm garden.", "5"},
    {"lantern-drift", "Lantern Drift", "Guide paper lanterns down the river before the candles burn out.", "4"},
    {"tidepool-tiles", "Tidepool Tiles", "Match shells and starfish in a tide that rises every turn.", "4"},
    {"comet-courier", "Comet Courier", "Deliver parcels across the solar system on a comet's tail.", "3"},
    {"mossy-maze", "Mossy Maze", "Roll a snail through garden mazes that change with the seasons.", "4"},
    {"paper-kites", "Paper Kites", "Fold kites, catch the wind and race them over the hills.", "5"},
    {"frost-forge", "Frost Forge", "Forge ice swords for a village of friendly snow giants.", "3"},
    {"honeycomb-hop", "Honeycomb Hop", "Hop a bee from cell to cell and fill every one with honey.", "4"},
    {"starlit-sudoku", "Starlit Sudoku", "Classic sudoku under a night sky that lights up as you solve.", "5"},
    {"coral-chess", "Coral Chess", "Chess puzzles played by crabs, eels and one very old turtle.", "4"},
    {"brass-beetles", "Brass Beetles", "Wind up clockwork beetles and send them through the workshop.", "3"},
    {"cloud-bakery", "Cloud Bakery", "Bake fluffy cloud cakes for the weather spirits' birthday.", "4"},
    {"rune-riddles", "Rune Riddles", "Read the old stones and solve the riddles carved in them.", "5"},
    {"pixel-orchard", "Pixel Orchard", "Plant, prune and harvest a tiny orchard one pixel at a time.", "4"},
    {"velvet-racer", "Velvet Racer", "Drift soft little cars around pillow-fort race tracks.", "3"},
    {"echo-caverns", "Echo Caverns", "Find your way through dark caves by listening to echoes.", "4"},
    {"marble-rally", "Marble Rally", "Race glass marbles down wooden tracks full of loops.", "5"},
    {"tiny-lighthouse", "Tiny Lighthouse", "Keep the light burning and bring every boat home safely.", "4"},
    {"sandcastle-siege", "Sandcastle Siege", "Build sandcastles and defend them from the incoming tide.", "3"},
    {"owl-post-solitaire", "Owl Post Solitaire", "Solitaire with letters carried by a flock of sleepy owls.", "4"},
};

constexpr const char* kThumbnailName = "thumb.png";
// Has to equal an id in the table above: the poster is painted when the painter meets the app with
// this id.
constexpr const char* kLaunchAppId = "marble-rally";
constexpr const char* kLaunchPicture = "launch/poster.png";

// A missing member and one of another type both give an empty string, so a star written as the
// number 4 instead of "4" reads as empty. The object must really be a JSON object, which callers
// check first.
std::string memberText(const rapidjson::Value& object, const char* name)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return {};
    }
    return {member->value.GetString(), member->value.GetStringLength()};
}

std::optional<SampleApp> readApp(const rapidjson::Value& value)
{
    if (!value.IsObject()) {
        return std::nullopt;
    }
    SampleApp app{memberText(value, "id"), memberText(value, "title"), memberText(value, "description"),
                  memberText(value, "star"), memberText(value, "picture")};
    // An entry needs an id and a picture to be usable. Title, description and star may be empty
    // and still pass.
    if (app.id.empty() || app.picture.empty()) {
        return std::nullopt;
    }
    return app;
}

void writeText(rapidjson::PrettyWriter<rapidjson::StringBuffer>& writer, const char* name, const std::string& text)
{
    writer.Key(name);
    // Passing the length spares a second scan and keeps text with an embedded zero byte whole.
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

} // namespace

SampleCatalog SampleCatalog::builtIn()
{
    SampleCatalog catalog;
    for (const AppText& text : kBuiltInApps) {
        // The first row gets the picture path "pebble-garden/thumb.png", relative to the picture
        // folder.
        catalog.apps.push_back(
            {text.id, text.title, text.description, text.star, std::string(text.id) + "/" + kThumbnailName});
    }
    catalog.launchAppId = kLaunchAppId;
    catalog.launchPicture = kLaunchPicture;
    return catalog;
}

std::optional<SampleCatalog> SampleCatalog::load(const std::string& dir)
{
    const std::string path = dir + "/" + kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mw_adservice: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    // Parsing from a temporary string is fine here because this form of Parse copies the strings
    // it keeps into the document.
    document.Parse(text.str().c_str());
    // The order of these tests matters: members may be looked up only in an object, and operator[]
    // needs a member that exists, so each test guards the ones to its right.
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("apps") ||
        !document["apps"].IsArray() || !document.HasMember("launchAd") || !document["launchAd"].IsObject()) {
        std::fprintf(stderr, "mw_adservice: %s is not a sample catalogue\n", path.c_str());
        return std::nullopt;
    }
    SampleCatalog catalog;
    for (const rapidjson::Value& value : document["apps"].GetArray()) {
        // An unusable entry is skipped without a message and the rest still load, so the result
        // can have fewer apps than the file, or none.
        if (std::optional<SampleApp> app = readApp(value)) {
            catalog.apps.push_back(std::move(*app));
        }
    }
    // Either text may come back empty, and the load still succeeds.
    catalog.launchAppId = memberText(document["launchAd"], "app");
    catalog.launchPicture = memberText(document["launchAd"], "picture");
    return catalog;
}

bool SampleCatalog::save(const std::string& dir) const
{
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // The writer takes a strict sequence: a key before each value inside an object, and an end for
    // each start.
    writer.StartObject();
    writer.Key("launchAd");
    writer.StartObject();
    writeText(writer, "app", launchAppId);
    writeText(writer, "picture", launchPicture);
    writer.EndObject();
    writer.Key("apps");
    writer.StartArray();
    for (const SampleApp& app : apps) {
        writer.StartObject();
        writeText(writer, "id", app.id);
        writeText(writer, "title", app.title);
        writeText(writer, "description", app.description);
        writeText(writer, "star", app.star);
        writeText(writer, "picture", app.picture);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();

    const std::string path = dir + "/" + kFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << buffer.GetString() << '\n';
    // A stream that failed to open stays failed through the insertion, so this one test covers the
    // open as well.
    if (!out) {
        std::fprintf(stderr, "mw_adsamples: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace adservice
