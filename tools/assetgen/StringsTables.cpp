/*
 * Writes the game's texts as one plist per language from a single table. Each row holds a key with
 * both its texts, and one pass over the rows per language picks the matching column, so the two
 * files carry the same keys in the same order.
 */
#include "tools/assetgen/StringsTables.h"

#include "tools/assetgen/PlistDocument.h"

#include <cstdio>
#include <string_view>

namespace assetgen {
namespace {

struct Entry {
    std::string_view key;
    std::string_view english;
    std::string_view vietnamese;
};

// A %d must stand in both texts of a row, as in "TargetLevel". A row that leaves out its last text
// still compiles and yields an empty Vietnamese string.
constexpr Entry kEntries[] = {
    {"Score", "Score", "Điểm"},
    {"BestScore", "Best Score", "Điểm cao nhất"},
    {"HighScore", "HighScore", "Điểm cao"},
    {"Level", "Level", "Màn"},
    {"BestLevel", "Best Level", "Màn cao nhất"},
    {"TargetLevel", "Target Level %d:", "Mục tiêu màn %d:"},
    {"LevelCompleted", "Level %d Completed", "Hoàn thành màn %d"},
    {"Success", "Success", "Thành công"},
    {"Fastest", "Fastest", "Nhanh nhất"},
    {"Continue", "Continue?", "Chơi tiếp?"},
    {"NewGame", "New Game", "Ván mới"},
    {"EndlessMode", "Endless Mode", "Chế độ vô tận"},
    {"PuzzleMode", "Puzzle Mode", "Chế độ giải đố"},
    {"TimerMode", "Timer Mode", "Chế độ tính giờ"},
    {"Easy", "Easy", "Dễ"},
    {"Normal", "Normal", "Thường"},
    {"Hard", "Hard", "Khó"},
    {"Ready", "Ready?", "Sẵn sàng?"},
    {"Go", "GO!", "Bắt đầu!"},
    {"Paused", "Paused", "Tạm dừng"},
    {"GameOver", "Game Over", "Thua rồi"},
    {"MoreApps", "MORE APPS", "ỨNG DỤNG KHÁC"},
    {"LoadMoreFailed", "Load More App Failed!", "Không tải được danh sách ứng dụng!"},
};

// The flag selects the column: for "Go" it writes "GO!" when false and "Bắt đầu!" when true.
bool writeTable(const std::filesystem::path& path, bool vietnamese)
{
    PlistDocument document;
    PlistDict root = document.root();
    for (const Entry& entry : kEntries) {
        root.string(entry.key, vietnamese ? entry.vietnamese : entry.english);
    }
    if (!document.save(path)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

bool StringsTables::write(const std::filesystem::path& assetRoot) const
{
    std::filesystem::create_directories(assetRoot / "texts");
    // Both results are stored before they are combined, so a failure of the English table does not
    // stop the Vietnamese one from being written.
    const bool english = writeTable(assetRoot / "texts/strings-en.plist", false);
    const bool vietnamese = writeTable(assetRoot / "texts/strings-vi.plist", true);
    return english && vietnamese;
}

} // namespace assetgen
