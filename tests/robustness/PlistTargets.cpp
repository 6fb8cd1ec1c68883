/*
 * Builds two mutation targets around property lists: one loads a sprite sheet through the frame
 * cache, the other a strings table through the file utilities. A factory gathers sample files,
 * attaches the shared vocabulary and stores a check bound to its scratch path. The check writes
 * the input there, lets the engine load it, parses the same bytes directly and compares the
 * outcomes. An empty string means the input passed; other text describes the failure.
 */
#include "MutationTargets.h"
#include "SampleFiles.h"

#include "mw/FileUtils.h"
#include "mw/PlistReader.h"
#include "mw/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

MutationVocabulary plistVocabulary()
{
    MutationVocabulary vocabulary;
    // \xC3 opens a two-byte UTF-8 sequence that \x28 cannot continue. The NUL is built with a
    // count because a plain "\0" literal would convert to an empty string.
    vocabulary.tokens = {"<dict>",
                         "</dict>",
                         "<array>",
                         "</array>",
                         "<key>",
                         "</key>",
                         "<string>",
                         "</string>",
                         "<integer>",
                         "</integer>",
                         "<real>",
                         "</real>",
                         "<true/>",
                         "<false/>",
                         "<date>",
                         "<data>",
                         "<plist version=\"1.0\">",
                         "</plist>",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                         "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaaaaaaaa\">]>",
                         "&a;",
                         "&amp;",
                         "&#0;",
                         "&#xFFFFFF;",
                         "<![CDATA[",
                         "]]>",
                         "<!--",
                         "-->",
                         "{{",
                         "}}",
                         "{",
                         "}",
                         ",",
                         "\xC3\x28",
                         std::string(1, '\0')};
    // 2147483648 is one above the largest 32-bit int, 4294967296 is 2^32, and the last value is
    // 2^128, slightly too big for a float yet fine for a double. 1e999 overflows a double too.
    vocabulary.hugeNumbers = {"99999999999999999999",
                              "-2147483649",
                              "2147483648",
                              "4294967296",
                              "1e999",
                              "-1e999",
                              "nan",
                              "inf",
                              "-0",
                              "1e-999",
                              "340282366920938463463374607431768211456"};
    vocabulary.valueSlots = {
        {"<string>", "</string>"}, {"<integer>", "</integer>"}, {"<real>", "</real>"}, {"<true/>", ""},
        {"<false/>", ""},          {"<dict>", "</dict>"},       {"<key>", "</key>"}};
    // The rectangle of size {-5,-5} has the negative width that checkFrame rejects, and 1e38 is
    // finite as a float although width times height is not.
    vocabulary.wrongTypes = {"<integer>99999999999</integer>",
                             "<real>nan</real>",
                             "<real>1e999</real>",
                             "<true/>",
                             "<dict/>",
                             "<array><string>x</string></array>",
                             "<string>{{nan,inf},{-1e30,1e30}}</string>",
                             "<string>{{0,0},{-5,-5}}</string>",
                             "<string>{{1e38,1e38},{1e38,1e38}}</string>",
                             "<string></string>",
                             "<dict><key>frames</key><string>x</string></dict>",
                             "<date>x</date>",
                             "<data>AA==</data>",
                             "<bogus/>"};
    // One repeat opens two containers, and the key makes the next array its value: three repeats
    // nest six deep.
    vocabulary.nestOpen = "<array><dict><key>k</key>";
    vocabulary.nestClose = "</dict></array>";
    return vocabulary;
}

std::string textOf(const MutationTarget::Bytes& input)
{
    return std::string(input.begin(), input.end());
}

bool finite(float a, float b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// "" when the frame the cache holds for name has a usable rectangle.
std::string checkFrame(const std::string& name)
{
    // Callers must ask hasSpriteFrame first, as the pointer is used without a null test.
    mw::SpriteFrame* frame = mw::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    const mw::Rect& rect = frame->getRect();
    const mw::Size& original = frame->getOriginalSize();
    const mw::Vec2& offset = frame->getOffset();
    // Finiteness is tested besides the sign because NaN < 0 is false and would pass. A zero width
    // or height is accepted, and the offset may be negative.
    if (!finite(rect.origin.x, rect.origin.y) || !finite(rect.size.width, rect.size.height) || rect.size.width < 0 ||
        rect.size.height < 0 || !finite(original.width, original.height) || original.width < 0 || original.height < 0 ||
        !finite(offset.x, offset.y)) {
        return "frame '" + name + "' was added with an unusable rectangle";
    }
    return "";
}

// A refused sheet passes even when it has a frames dictionary. Besides a failed write, the
// failures are an accepted sheet without that dictionary and an accepted frame with a bad
// rectangle.
std::string checkSheet(const std::string& sheetPath, const MutationTarget::Bytes& input)
{
    if (!SampleFiles::write(sheetPath, input)) {
        return "cannot write the scratch sheet";
    }
    mw::SpriteFrameCache* cache = mw::SpriteFrameCache::getInstance();
    // Frames left by an earlier input would otherwise answer for names in this one.
    cache->removeSpriteFrames();
    const bool added = cache->addSpriteFramesWithFile(sheetPath);
    const std::optional<mw::ValueMap> sheet = mw::PlistReader::parseDictionary(textOf(input));
    // Without a parsed sheet the iterator points nowhere; hasFrames tests sheet first, so it is
    // not compared then.
    const auto frames = sheet ? sheet->find("frames") : mw::ValueMap::const_iterator{};
    const bool hasFrames = sheet && frames != sheet->end() && frames->second.getType() == mw::Value::Type::Map;
    if (added && !hasFrames) {
        return "a sheet without a frames dictionary was accepted";
    }
    std::string problem;
    // Both arms yield a temporary map, which the range-for keeps alive; a refused sheet walks an
    // empty one. Names the cache does not hold are passed over, and the first problem is kept
    // while the loop runs on to the clean-up below.
    for (const auto& [name, entry] : hasFrames&& added ? frames->second.asValueMap() : mw::ValueMap{}) {
        if (cache->hasSpriteFrame(name) && problem.empty()) {
            problem = checkFrame(name);
        }
    }
    cache->removeSpriteFrames();
    return problem;
}

// Value equality with NaN equal to itself (a table may hold <real>nan</real>).
bool sameValue(const mw::Value& a, const mw::Value& b)
{
    // Types must match before values do, so an integer 1 and a real 1.0 differ. Containers
    // recurse, which makes the stack depth follow the nesting of the value.
    if (a.getType() != b.getType()) {
        return false;
    }
    switch (a.getType()) {
    case mw::Value::Type::Double:
        return a.asDouble() == b.asDouble() || (std::isnan(a.asDouble()) && std::isnan(b.asDouble()));
    case mw::Value::Type::Vector:
        return std::equal(a.asValueVector().begin(), a.asValueVector().end(), b.asValueVector().begin(),
                          b.asValueVector().end(), sameValue);
    case mw::Value::Type::Map:
        return std::equal(
            a.asValueMap().begin(), a.asValueMap().end(), b.asValueMap().begin(), b.asValueMap().end(),
            [](const auto& x, const auto& y) { return x.first == y.first && sameValue(x.second, y.second); });
    default:
        return a == b;
    }
}

// The strings table as the modes read it: the file's dictionary, or an empty
// one for a file that is not a plist dictionary or is longer than a plist may be.
std::string checkStrings(const std::string& tablePath, const MutationTarget::Bytes& input)
{
    if (!SampleFiles::write(tablePath, input)) {
        return "cannot write the scratch table";
    }
    const mw::ValueMap table = mw::FileUtils::getInstance()->getValueMapFromFile(tablePath);
    // An input of exactly kLargestPlist bytes is still parsed; with one byte more, the loaded
    // table has to be empty.
    const std::optional<mw::ValueMap> parsed =
        input.size() > mw::FileUtils::kLargestPlist ? std::nullopt : mw::PlistReader::parseDictionary(textOf(input));
    // Wrapping both maps in Value sends them through sameValue, since a plain comparison would
    // report a NaN entry as a difference.
    if (parsed ? !sameValue(mw::Value(*parsed), mw::Value(table)) : !table.empty()) {
        return "the file's dictionary differs from the parsed text";
    }
    return "";
}

std::string makeDirectory(const std::string& path)
{
    std::filesystem::create_directories(path);
    return path;
}

} // namespace

MutationTarget MutationTargets::frameDictionary(const Sources& sources)
{
    MutationTarget target;
    target.name = "frame-dictionary";
    const std::string graphics = sources.assetDir + "/Graphics";
    const std::string folder = makeDirectory(sources.workDir + "/frames");
    for (const std::string& path : SampleFiles::list(graphics, ".plist")) {
        target.samples.push_back(SampleFiles::read(path));
        // The sheet's picture lies beside the scratch sheet, as in the asset tree.
        std::filesystem::path picture = std::filesystem::path(path).replace_extension(".png");
        // overwrite_existing lets a second run use the same work directory. A sheet without a .png
        // of the same base name makes copy_file throw.
        std::filesystem::copy_file(picture, folder + "/" + picture.filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    target.vocabulary = plistVocabulary();
    const std::string sheetPath = folder + "/sheet.plist";
    target.check = [sheetPath](const MutationTarget::Bytes& input) { return checkSheet(sheetPath, input); };
    return target;
}

MutationTarget MutationTargets::stringsTable(const Sources& sources)
{
    MutationTarget target;
    target.name = "strings-table";
    for (const std::string& path : SampleFiles::list(sources.assetDir + "/texts", ".plist")) {
        target.samples.push_back(SampleFiles::read(path));
    }
    target.vocabulary = plistVocabulary();
    // workDir is not created here, and an output stream makes no directories, so it has to exist
    // before the check runs.
    const std::string tablePath = sources.workDir + "/strings.plist";
    target.check = [tablePath](const MutationTarget::Bytes& input) { return checkStrings(tablePath, input); };
    return target;
}
