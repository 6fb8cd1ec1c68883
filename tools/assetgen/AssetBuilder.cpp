/*
 * Draws the groups of artwork on parallel threads, sorts the results into sprite sheets and loose
 * pictures, and writes them to the asset folder along with the sounds and strings tables. The
 * drawn results are held in `_sheets` and `_pictures`, which the writing steps, the catalogue
 * check and the previews then read, so drawing has to finish first. A failed write is reported and
 * remembered while the remaining asset steps still run, so one run shows as many problems as it
 * can. Previews and icons are made only when their folders are set.
 */
#include "tools/assetgen/AssetBuilder.h"

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/MusicSynth.h"
#include "tools/assetgen/OggVorbisFile.h"
#include "tools/assetgen/WavFile.h"
#include "tools/assetgen/BubbleArt.h"
#include "tools/assetgen/ButtonArt.h"
#include "tools/assetgen/EffectArt.h"
#include "tools/assetgen/SceneryArt.h"
#include "tools/assetgen/SoundSynth.h"
#include "tools/assetgen/SquirrelArt.h"
#include "tools/assetgen/StringsTables.h"
#include "tools/assetgen/FontBook.h"
#include "tools/assetgen/IconArt.h"
#include "tools/assetgen/LandscapeArt.h"
#include "tools/assetgen/PanelArt.h"
#include "tools/assetgen/Preview.h"
#include "tools/assetgen/PromoArt.h"

#include <cstdio>
#include <functional>
#include <future>
#include <set>

namespace assetgen {
namespace {

// One group of artwork and where it goes: a sprite sheet (by index into the
// builder's sheets) or, with sheet -1, the picture files.
struct ArtGroup {
    int sheet;
    // Runs on a thread of its own. Several groups call the same art object at once (three of them
    // use `buttons`), so the drawing methods must not change shared state.
    std::function<PictureList()> draw;
};

// Used as indices into `_sheets`, so the order must match the order in which run() adds the
// sheets.
enum Sheet { kButtons, kBubbles, kEffects, kGameObjects };

// Writes each picture under `dir` by its name: JPEG for ".jpg", PNG otherwise.
bool writePictureFiles(const PictureList& pictures, const std::filesystem::path& dir)
{
    bool ok = true;
    for (const NamedPicture& picture : pictures) {
        const std::filesystem::path path = dir / picture.name;
        // A picture's name may contain folders, which have to exist before the file is opened.
        std::filesystem::create_directories(path.parent_path());
        const bool written =
            path.extension() == ".jpg" ? picture.picture.writeJpeg(path, 90) : picture.picture.writePng(path);
        if (!written) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace

// Expects `_sheets` and `_pictures` to be empty: the sheet indices count from the first sheet
// added here, and nothing clears either list afterwards. Run a builder once.
bool AssetBuilder::run()
{
    const FontBook& fonts = _fonts;
    _sheets.emplace_back("Graphics/buttons.plist", 1.0);
    _sheets.emplace_back("Graphics/bubble-sd.plist", 2.0);
    _sheets.emplace_back("Graphics/effects.plist", 1.0);
    _sheets.emplace_back("Graphics/gameobjects.plist", 1.0);

    const BubbleArt bubbles(fonts);
    const ButtonArt buttons(fonts);
    const EffectArt effects(fonts);
    const SceneryArt scenery;
    const SquirrelArt squirrel;
    const PanelArt panels(fonts);
    const LandscapeArt landscapes(fonts);
    const PromoArt promo(fonts);
    const std::vector<ArtGroup> groups = {
        {kBubbles, [&] { return bubbles.sheetFrames(); }},
        {-1, [&] { return bubbles.editorPictures(); }},
        {kButtons, [&] { return buttons.sheetFrames(); }},
        {kBubbles, [&] { return buttons.fineFrames(); }},
        {-1, [&] { return buttons.editorPictures(); }},
        {kEffects, [&] { return effects.sheetFrames(); }},
        {kGameObjects, [&] { return scenery.sheetFrames(); }},
        {kBubbles, [&] { return scenery.fineFrames(); }},
        {kGameObjects, [&] { return squirrel.sheetFrames(); }},
        {-1, [&] { return squirrel.pictures(); }},
        {-1, [&] { return panels.pictures(); }},
        {-1, [&] { return landscapes.pictures(); }},
        {-1, [&] { return promo.pictures(); }},
    };
    // Declared after the art objects the lambdas refer to, so it is destroyed before them. Should
    // an exception leave this function, the futures from std::async wait for their threads while
    // those objects still exist.
    std::vector<std::future<PictureList>> drawn;
    for (const ArtGroup& group : groups) {
        drawn.push_back(std::async(std::launch::async, group.draw));
    }
    // Collects in the order of `groups`, not in the order the threads finish, so the contents of
    // sheets and pictures come out in the same order on each run. For example, group 3
    // (`buttons.fineFrames`) has sheet kBubbles = 1, so its frames go to `_sheets[1]`, after those
    // of group 0. get() waits for the group and rethrows an exception from its drawing.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (NamedPicture& picture : drawn[i].get()) {
            if (groups[i].sheet < 0) {
                _pictures.push_back(std::move(picture));
            } else {
                _sheets[static_cast<std::size_t>(groups[i].sheet)].add(std::move(picture.name),
                                                                       std::move(picture.picture));
            }
        }
    }

    bool ok = true;
    for (SpriteSheet& sheet : _sheets) {
        // The call stands left of `&& ok` here and in the steps below, so it still runs after an
        // earlier failure; swapping the operands would skip it.
        ok = sheet.write(_options.assetDir) && ok;
    }
    ok = writePictures() && ok;
    ok = writeSounds() && ok;
    ok = writeStrings() && ok;
    ok = coversCatalogue() && ok;
    if (!_options.previewDir.empty()) {
        const Preview preview(_sheets, _pictures, fonts);
        ok = preview.write(_options.previewDir) && ok;
    }
    if (!_options.iconDir.empty()) {
        ok = writeIcons(bubbles) && ok;
    }
    return ok;
}

bool AssetBuilder::writePictures() const
{
    return writePictureFiles(_pictures, _options.assetDir);
}

bool AssetBuilder::writeIcons(const BubbleArt& bubbles) const
{
    const IconArt icons(bubbles);
    // Unlike the steps in run(), this stops early: the web pictures are not written if an icon in
    // the first set fails.
    return writePictureFiles(icons.pictures(), _options.iconDir) &&
           writePictureFiles(icons.webPictures(), _options.iconDir);
}

bool AssetBuilder::writeSounds() const
{
    // Vorbis qualities: the effects a little higher, their attacks matter.
    constexpr float kEffectQuality = 0.3f;
    constexpr float kMusicQuality = 0.0f;
    auto report = [](const std::filesystem::path& path, bool written) {
        if (!written) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        }
        return written;
    };
    const SoundSynth synth;
    // Made afresh, so no sound of an older build (in an older format) stays.
    std::filesystem::remove_all(_options.assetDir / "Audio");
    std::filesystem::create_directories(_options.assetDir / "Audio");
    bool ok = true;
    for (std::string_view name : AssetCatalog::soundNames()) {
        const std::filesystem::path path = _options.assetDir / AssetCatalog::soundFile(name);
        const WavFile sound = synth.make(name);
        // The catalogue's file name picks the format: an effect is synthesised as a WavFile either
        // way, and for ".ogg" its samples are encoded again as one-channel Vorbis. Music below is
        // written as Vorbis whatever its extension.
        const bool ogg = path.extension() == ".ogg";
        ok = report(path, ogg ? OggVorbisFile(sound.samples(), 1, WavFile::kSampleRate, kEffectQuality).write(path)
                              : sound.write(path)) &&
             ok;
    }
    const MusicSynth music;
    for (std::string_view name : AssetCatalog::musicNames()) {
        const std::filesystem::path path = _options.assetDir / AssetCatalog::soundFile(name);
        const OggVorbisFile track(music.make(name), MusicSynth::kChannels, MusicSynth::kSampleRate, kMusicQuality);
        ok = report(path, track.write(path)) && ok;
    }
    return ok;
}

bool AssetBuilder::writeStrings() const
{
    return StringsTables().write(_options.assetDir);
}

// Compares names held in memory, not files on disk, and in one direction only: a catalogue name
// without artwork fails the build, while artwork the catalogue doesn't name passes unmentioned.
// Sounds are not checked here.
bool AssetBuilder::coversCatalogue() const
{
    std::set<std::string> frames;
    for (const SpriteSheet& sheet : _sheets) {
        for (const SpriteSheet::Frame& frame : sheet.frames()) {
            frames.insert(frame.name);
        }
    }
    std::set<std::string> files;
    for (const NamedPicture& picture : _pictures) {
        files.insert(picture.name);
    }
    // A sheet's own plist and texture count as made files, since the catalogue may list them among
    // its pictures.
    for (const SpriteSheet& sheet : _sheets) {
        files.insert(sheet.plistFile());
        files.insert(sheet.textureFile());
    }
    bool ok = true;
    for (const std::string& name : AssetCatalog::allFrameNames()) {
        if (frames.count(name) == 0) {
            std::fprintf(stderr, "assetgen: no artwork for frame \"%s\"\n", name.c_str());
            ok = false;
        }
    }
    // Takes begin() and end() from two separate calls, which works only while pictureFiles() hands
    // out the same container each time, not a fresh copy.
    std::vector<std::string> pictures(AssetCatalog::pictureFiles().begin(), AssetCatalog::pictureFiles().end());
    const std::vector<std::string> editor = AssetCatalog::editorBubblePictures();
    pictures.insert(pictures.end(), editor.begin(), editor.end());
    for (const std::string& name : pictures) {
        if (files.count(name) == 0) {
            std::fprintf(stderr, "assetgen: no artwork for file \"%s\"\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace assetgen
