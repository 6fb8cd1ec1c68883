/*
 * Renders pictures for judging the generated art by eye: contact sheets that show frames and
 * picture files in a grid, and mockups that arrange them as game screens. The constructor indexes
 * the art by pointer, find() looks a picture up by name, and write() renders and saves everything.
 * The mockups are laid out on a 480 x 800 screen with y counted from the bottom. Two shared
 * scenes, drawTitle() and drawGame(), go down first, and the mockup then adds its own panel and
 * buttons on top.
 */
#include "tools/assetgen/Preview.h"

#include "tools/assetgen/MockupStage.h"
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

constexpr int kCellWidth = 160;
constexpr int kCellHeight = 150;
constexpr int kColumns = 10;
constexpr int kHeader = 48;

void checkerboard(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The loops run until the squares cover the box, and the clip trims the overhang: a box 148
    // wide gets 19 columns, 152 in all, and the last 4 are cut off. The two greys make transparent
    // parts of a picture visible.
    for (int row = 0; row * 8 < h; ++row) {
        for (int col = 0; col * 8 < w; ++col) {
            const double shade = ((row + col) % 2 == 0) ? 0.86 : 0.74;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, x + col * 8, y + row * 8, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

} // namespace

// The entries point at names and pictures inside `sheets` and `pictures` and copy neither, so both
// must outlive this object and must not be changed in a way that moves their elements.
Preview::Preview(const std::vector<SpriteSheet>& sheets, const PictureList& pictures, const FontBook& fonts)
    : _fonts(fonts)
{
    for (const SpriteSheet& sheet : sheets) {
        std::vector<Entry> group;
        for (const SpriteSheet::Frame& frame : sheet.frames()) {
            group.push_back({&frame.name, &frame.picture, sheet.scale()});
        }
        std::sort(group.begin(), group.end(), [](const Entry& a, const Entry& b) { return *a.name < *b.name; });
        // The group is copied into the overall list before it is moved into _groups; the other way
        // round, the overall list would get nothing from it. Sorting is done per group, so the
        // overall list runs sheet by sheet, not alphabetically throughout.
        _entries.insert(_entries.end(), group.begin(), group.end());
        _groups.emplace_back(sheet.plistFile(), std::move(group));
    }
    std::vector<Entry> files;
    for (const NamedPicture& picture : pictures) {
        files.push_back({&picture.name, &picture.picture, 1.0});
    }
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return *a.name < *b.name; });
    _entries.insert(_entries.end(), files.begin(), files.end());
    _groups.emplace_back("picture files", std::move(files));
}

// A linear search in which the first match wins, so a sheet frame hides a picture file of the same
// name. When nothing matches, the result is null and *scale keeps its old value.
const Canvas* Preview::find(const std::string& name, double* scale) const
{
    for (const Entry& entry : _entries) {
        if (*entry.name == name) {
            *scale = entry.scale;
            return entry.picture;
        }
    }
    return nullptr;
}

Canvas Preview::contactSheet(const std::vector<Entry>& entries, const std::string& title) const
{
    // Division rounded up: 23 entries give (23 + 9) / 10 = 3 rows. No entries give 0 rows, and the
    // sheet is then just its header.
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kCellWidth * kColumns, kHeader + rows * kCellHeight);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.22);
    cairo_paint(cr);
    centredText(cr, _fonts.body(), title, sheet.width() / 2.0, kHeader / 2.0, 22, {1, 1, 1}, {}, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const double x = static_cast<double>(i % kColumns) * kCellWidth;
        // The integer division happens before the cast and picks the row: entry 23 lands in column
        // 3 of row 2, at x 480 and y 48 + 2 * 150 = 348.
        const double y = kHeader + static_cast<double>(i / kColumns) * kCellHeight;
        const double boxW = kCellWidth - 12;
        const double boxH = kCellHeight - 34;
        checkerboard(cr, x + 6, y + 6, boxW, boxH);
        // The 1.0 keeps small pictures at their own size; larger ones shrink by the tighter side.
        // A 480 x 800 picture in the 148 x 116 box gets min(1, 0.308, 0.145) = 0.145 and is drawn
        // about 70 x 116.
        const double fit = std::min({1.0, boxW / entry.picture->width(), boxH / entry.picture->height()});
        const double w = entry.picture->width() * fit;
        const double h = entry.picture->height() * fit;
        cairo_save(cr);
        cairo_translate(cr, x + 6 + (boxW - w) / 2, y + 6 + (boxH - h) / 2);
        cairo_scale(cr, fit, fit);
        entry.picture->paintOnto(cr, 0, 0);
        cairo_restore(cr);
        const double size = fittingSize(cr, _fonts.body(), *entry.name, 11, boxW);
        centredText(cr, _fonts.body(), *entry.name, x + kCellWidth / 2.0, y + kCellHeight - 20, size, {1, 1, 1}, {}, 0);
        char dims[48];
        std::snprintf(dims, sizeof dims, "%dx%d px%s", entry.picture->width(), entry.picture->height(),
                      entry.scale != 1.0 ? " @2x" : "");
        centredText(cr, _fonts.body(), dims, x + kCellWidth / 2.0, y + kCellHeight - 8, 9, {0.7, 0.75, 0.8}, {}, 0);
    }
    return sheet;
}

bool Preview::write(const std::filesystem::path& dir) const
{
    std::filesystem::create_directories(dir);
    bool ok = contactSheet(_entries, "Marblewick assets: every frame and picture").writePng(dir / "contact-sheet.png");
    for (const auto& [name, group] : _groups) {
        // The file name comes from the stem of the group's name with spaces turned into dashes, so
        // "picture files" becomes contact-picture-files.png. Groups with equal stems would write
        // to the same file.
        std::string file = std::filesystem::path(name).stem().string();
        std::replace(file.begin(), file.end(), ' ', '-');
        // The write stands to the left of && so that it still runs after an earlier failure; with
        // `ok` first, one bad file would stop the rest from being written.
        ok = contactSheet(group, name).writePng(dir / ("contact-" + file + ".png")) && ok;
    }
    ok = titleMockup().writePng(dir / "mockup-title.png") && ok;
    ok = gameTypeMockup().writePng(dir / "mockup-title-gametype.png") && ok;
    ok = gameMockup().writePng(dir / "mockup-game.png") && ok;
    ok = pauseMockup().writePng(dir / "mockup-pause.png") && ok;
    ok = levelDoneMockup().writePng(dir / "mockup-level-completed.png") && ok;
    ok = levelSelectMockup().writePng(dir / "mockup-level-select.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write the previews in %s\n", dir.string().c_str());
    }
    return ok;
}

void Preview::drawTitle(MockupStage& stage) const
{
    using P = MockupStage::Placement;
    const auto [bw, bh] = stage.sizeOf("Graphics/background_home.png");
    // Width and height are scaled separately, so the background fills 480 x 800 whatever its own
    // proportions.
    stage.place("Graphics/background_home.png", {240, 400, 0.5, 0.5, 480 / bw, 800 / bh});
    stage.place("texts/lumora.png", {100, 700, 0.5, 0.5, 0.5, 0.5});
    stage.place("Graphics/titleSquirrel.png", {185, 45, 0.5, 0});
    (void)P{};
}

Canvas Preview::titleMockup() const
{
    MockupStage stage(*this);
    drawTitle(stage);
    stage.place("play.png", {240, 500, 0.5, 0.5, 1.4, 1.4});
    stage.place("installation.png", {90, 370, 0.5, 0.5, 1.5, 1.5});
    stage.place("morehome.png", {390, 370, 0.5, 0.5, 1.5, 1.5});
    stage.place("ratehome.png", {240, 320, 0.5, 0.5, 1.5, 1.5});
    return stage.finish();
}

Canvas Preview::gameTypeMockup() const
{
    MockupStage stage(*this);
    drawTitle(stage);
    const double cx = 240;
    const double cy = 400;
    const auto [bw, bh] = stage.sizeOf("Graphics/kieuchoi.png");
    stage.place("Graphics/kieuchoi.png", {cx, cy + 40});
    // The items' content is widened by 190 to the right of the icon, so the
    // icon stands at the item's left end.
    const char* icons[] = {"endlessmode.png", "mapmode.png", "timemode.png"};
    const double ys[] = {130, 40, -50};
    for (int i = 0; i < 3; ++i) {
        const auto [iw, ih] = stage.sizeOf(icons[i]);
        // The item is (iw + 190) wide, scaled by 1.2 and centred on cx + 10. The icon's width
        // cancels out when its centre is worked out on the next line: 250 - 114 = 136 for every
        // icon, so the three line up even if their widths differ.
        const double left = cx + 10 - (iw + 190) * 1.2 / 2;
        stage.place(icons[i], {left + iw * 1.2 / 2, cy + ys[i], 0.5, 0.5, 1.2, 1.2});
    }
    const double left = cx - bw / 2;
    // The labels are counted from the panel's lower left corner, to match the grooves
    // gameTypeBackdrop() draws. For its 400 x 290 picture the corner is at (40, 295), which puts
    // the first label at (270, 530).
    const double bottom = cy + 40 - bh / 2;
    stage.label(_fonts.label(), "Endless Mode", left + 230, bottom + 235, 30, 1, 1, 1);
    stage.label(_fonts.label(), "Puzzle Mode", left + 230, bottom + 147, 30, 1, 1, 1);
    stage.label(_fonts.label(), "Timer Mode", left + 230, bottom + 60, 30, 1, 1, 1);
    stage.place("btn_back.png", {cx, cy - 160});
    return stage.finish();
}

void Preview::drawGame(MockupStage& stage) const
{
    using P = MockupStage::Placement;
    const auto [bw, bh] = stage.sizeOf("Graphics/background_gameplay.jpg");
    stage.place("Graphics/background_gameplay.jpg", {240, 400, 0.5, 0.5, 480 / bw, 800 / bh});
    // The board: rows from y 420 upwards, odd rows shifted half a cell.
    const double boardY = 420;
    const int pattern[14][11] = {
        {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}, {6, 1, 1, 2, 3, 3, 4, 5, 5, 6, 6}, {2, 2, 3, 1, 1, 4, 4, 6, 6, 5, 5},
        {3, 4, 4, 1, 6, 6, 2, 2, 5, 3, 3}, {4, 4, 5, 5, 6, 1, 1, 2, 3, 3, 4}, {5, 6, 6, 1, 1, 2, 2, 3, 4, 4, 5},
        {1, 1, 6, 6, 2, 2, 3, 3, 5, 5, 4}, {2, 3, 3, 4, 4, 5, 5, 6, 1, 1, 2}, {6, 6, 1, 2, 2, 3, 4, 4, 5, 6, 6},
        {3, 3, 4, 4, 5, 5, 6, 6, 1, 1, 2}, {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 1}, {4, 5, 5, 6, 6, 1, 1, 2, 2, 3, 3},
        {2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1}, {5, 5, 6, 6, 1, 1, 2, 2, 3, 3, 4}};
    // Rows are placed from the top down, so a lower row goes over the one above it where they
    // overlap. The highest rows lie past the top edge: row 13 is at y 420 + 13 * 32 = 836.
    for (int row = 13; row >= 0; --row) {
        for (int column = 0; column < 11; ++column) {
            // Gaps in the lowest row give the board a ragged edge, as in a game under way.
            if (row == 0 && (column == 0 || column == 7 || column == 8 || column == 10)) {
                continue;
            }
            int kind = pattern[row][column];
            if (row == 1 && column == 5) {
                kind = 13;
            }
            if (row == 2 && column == 9) {
                kind = 0;
            }
            // The extra quarter cell centres the staggered rows as a pair: even rows start at x
            // 56.25, odd rows end at 423.75, and the middle of those two is 240.
            const double x = 240 + column * 35 + (row % 2) * 17.5 - 35 * 11 / 2.0 + 35 / 4.0;
            const double y = boardY + row * 32;
            const bool blank = kind == 0;
            stage.place("bubble" + std::to_string(kind) + ".png", {x, y, 0.5, 0.5, 1, blank ? 32.0 / 36 : 1});
            if (row == 1 && column == 2) {
                stage.place("attachPower_3.png", {x, y, 0.5, 0.5, 1.2, 1.2});
            }
        }
    }
    // Walls, danger rope and its pegs.
    const auto [ww, wh] = stage.sizeOf("thanhdoc.png");
    // The anchors make the inner walls end exactly at x 38 and 442, outside the field, while the
    // outer two start at the screen's edges. All are stretched to the full height of 800.
    for (const auto& wall : {P{38, 400, 1, 0.5, 1, 800 / wh}, P{442, 400, 0, 0.5, 1, 800 / wh},
                             P{0, 400, 0, 0.5, 1, 800 / wh}, P{480, 400, 1, 0.5, 1, 800 / wh}}) {
        stage.place("thanhdoc.png", wall);
    }
    const auto [dw, dh] = stage.sizeOf("day.png");
    // Stretched to 410, the field's width of 404 plus 3 beyond either wall. The pegs below sit
    // half a wall's width outside the field.
    stage.place("day.png", {240, 192, 0.5, 0.5, (442 - 38 + 6) / dw, 1});
    stage.place("ica.png", {38 - ww / 2, 192});
    stage.place("ica.png", {442 + ww / 2, 192});
    // Guide dots towards the upper right, 50 apart.
    const double angle = -68;
    // Measured from straight up: -68 becomes 22 degrees, so sine gives x and cosine gives y. The
    // first dot is at about (259, 146). The shot and the barrel use the same angle and must change
    // with it. At 230 out, the shot sits between the fourth and fifth dots.
    const double theta = (angle + 90) * M_PI / 180;
    for (int k = 1; k <= 5; ++k) {
        stage.place("chihuong.png", {240 + std::sin(theta) * 50 * k, 100 + std::cos(theta) * 50 * k});
    }
    // A shot in flight and a falling gift.
    stage.place("bubble2.png", {240 + std::sin(theta) * 230, 100 + std::cos(theta) * 230});
    stage.place("socroi1.png", {110, 330, 0.5, 0.9, 0.5, 0.5, 14});
    // The launcher, in its z order: wheel, barrel, stump, socket.
    stage.place("sung3.png", {240, 100});
    stage.place("sung1.png", {240, 100, 0.5, 0.2, 1, 1, angle + 90});
    stage.place("sung4.png", {240, 60, 0.5, 0});
    const auto [tw, th] = stage.sizeOf("top.png");
    // Both leaf pictures hang from 35 above the lower edge of the unscaled bar and are placed
    // before top.png, so the bar covers their upper ends.
    stage.place("leaves_left.png", {50, 800 - th + 35, 1, 1});
    stage.place("leaves.png", {430, 800 - th + 35, 0, 1});
    stage.place("sung2.png", {240, 100});
    stage.place("bubble11.png", {240, 100, 0.5, 0.5, 1, 1, 30});
    stage.place("bubble4.png", {140, 130});
    // The mascot: body, then its blink (hidden here) and arm as children.
    const double mx = 240 - 153;
    const double my = 135;
    const auto [sw, sh] = stage.sizeOf("soc_a.png");
    stage.place("soc_a.png", {mx, my});
    // The arm's place is counted from the body's lower left corner, whereas (mx, my) is the body's
    // centre; hence the half sizes taken off.
    stage.place("soc_c.png", {mx - sw / 2 + 73, my - sh / 2 + 78, 0.11, 0.78, 1, 1, 20});
    // The upgrade bird carrying a new colour.
    stage.place("bubble7.png", {330, 440 - 30});
    stage.place("trym2.png", {330, 440, 0.5, 0.5, 0.5, 0.5});
    // The top bar and what it holds, in its own space scaled by 0.95.
    stage.place("top.png", {240, 800, 0.5, 1, 0.95, 0.95});
    const double tx = 240 - tw * 0.95 / 2;
    const double ty = 800 - th * 0.95;
    // Maps a point from the bar's own space, whose origin is its lower left corner, to the screen
    // and shrinks the picture with the bar. It overwrites p.x and p.y, so callers pass zeros
    // there. With tx 12, a local x of 120 becomes 12 + 114 = 126.
    auto inBar = [&](const std::string& name, double x, double y, P p) {
        p.x = tx + x * 0.95;
        p.y = ty + y * 0.95;
        p.scaleX *= 0.95;
        p.scaleY *= 0.95;
        stage.place(name, p);
    };
    inBar("diem.png", tw / 2 - 120, th / 2 + 10, {});
    inBar("level.png", tw / 2 + 80, th / 2 + 10, {});
    // Labels do not go through inBar, so position and font size are converted by hand here; a
    // change of the bar's 0.95 must be made here too.
    stage.label(_fonts.label(), "12340", tx + (tw / 2 - 120) * 0.95, ty + (th / 2 + 14) * 0.95, 30 * 0.95, 1, 1, 1);
    stage.label(_fonts.label(), "3", tx + (tw / 2 + 80) * 0.95, ty + (th / 2 + 14) * 0.95, 30 * 0.95, 1, 1, 1);
    const auto [pw, ph] = stage.sizeOf("time_pause.png");
    inBar("time_pause.png", tw / 2 + pw / 2 + 174, th - ph / 2 - 4, {0, 0, 0.5, 0.5, 0.7, 0.7});
    const double bx = tw / 2 - 240 + 20;
    const double by = th / 2 - 30;
    const auto [baseW, baseH] = stage.sizeOf("timebar_base.png");
    inBar("timebar_base.png", bx, by, {0, 0, 0, 0.5});
    const auto [capW, capH] = stage.sizeOf("timebar_rear.png");
    const auto [fillW, fillH] = stage.sizeOf("timebar.png");
    const double share = 0.62;
    const double bottom = by - baseH / 2;
    inBar("timebar_rear.png", bx + 12, bottom + baseH / 2, {0, 0, 0, 0.5});
    // Dividing by fillW makes the fill 129 * share long whatever the picture's width: 0.62 gives
    // about 80. It starts 2 before the left cap ends, and the mirrored right cap is set 2 before
    // the fill ends, so no gap shows at either joint.
    inBar("timebar.png", bx + 12 + capW - 2, bottom + baseH / 2, {0, 0, 0, 0.5, 129 / fillW * share, 1});
    inBar("timebar_rear.png", bx + 12 + capW + 129 * share - 4, bottom + baseH / 2, {0, 0, 1, 0.5, -1, 1});
    inBar("timebar_sphere.png", bx + 4, bottom + 3, {0, 0, 0, 0});
    (void)fillH;
    (void)capH;
    stage.place("co.png", {240, 0, 0.5, 0});
}

Canvas Preview::gameMockup() const
{
    MockupStage stage(*this);
    drawGame(stage);
    return stage.finish();
}

Canvas Preview::pauseMockup() const
{
    MockupStage stage(*this);
    drawGame(stage);
    // Dimming comes after the game and before the panel, so that only the game is darkened.
    stage.dim(200 / 255.0);
    const auto [pw, ph] = stage.sizeOf("Graphics/pause.png");
    const double left = 240 - pw / 2;
    const double bottom = 500 - ph / 2;
    stage.place("Graphics/pause.png", {240, 500});
    // These offsets must agree with PanelArt::pausePanel(). Its 380 x 480 board has its lower left
    // corner at (50, 260), so this button is at y 515, on the dark disc 255 above the board's
    // bottom. Negative scales on both axes amount to a half turn of the picture.
    stage.place("next_btn.png", {left + pw / 2, bottom + ph / 2 + 15, 0.5, 0.5, -1.3, -1.3});
    stage.place("btn_restart.png", {left + pw / 4 + 20, bottom + ph / 2 - 65, 0.5, 0.5, 1.3, 1.3});
    stage.place("btn_home.png", {left + 3 * pw / 4 - 20, bottom + ph / 2 - 65, 0.5, 0.5, 1.3, 1.3});
    // The small buttons stand 40 above the board's bottom, half way up its 80 high shelf.
    stage.place("btn_rate.png", {left + pw / 2 - 100, bottom + ph / 2 - 200});
    stage.place("btn_more.png", {left + pw / 2, bottom + ph / 2 - 200});
    stage.place("btn_soundon.png", {left + pw / 2 + 100, bottom + ph / 2 - 200});
    return stage.finish();
}

Canvas Preview::levelDoneMockup() const
{
    MockupStage stage(*this);
    drawGame(stage);
    stage.dim(200 / 255.0);
    stage.place("Graphics/lightcompleted.png", {240, 500, 0.5, 0.5, 1, 1, 10});
    stage.place("Graphics/target.png", {240, 500});
    // The labels sit 40 above and 42 below the badge's centre at y 500, where targetBadge() draws
    // its ribbon and strip.
    stage.label(_fonts.label(), "Level 1 Completed", 240, 540, 35, 1, 1, 1);
    stage.label(_fonts.label(), "Target Level 2:    40000", 240, 458, 35, 128 / 255.0, 0, 0);
    stage.place("btn_home.png", {140, 250});
    stage.place("btn_next.png", {340, 250});
    return stage.finish();
}

Canvas Preview::levelSelectMockup() const
{
    MockupStage stage(*this);
    const auto [bw, bh] = stage.sizeOf("Graphics/background_home.png");
    stage.place("Graphics/background_home.png", {240, 400, 0.5, 0.5, 480 / bw, 800 / bh});
    const auto [backW, backH] = stage.sizeOf("btn_back.png");
    stage.place("btn_back.png", {backW / 2, 800 - backH / 2, 0.5, 0.5, 0.9, 0.9});
    const auto [tileW, tileH] = stage.sizeOf("level_btn.png");
    for (int i = 0; i < 20; ++i) {
        // Four tiles to a row, filled from the top: tile 6 is in column 2 of row 1, at (285, 550).
        const double x = 105 + (i % 4) * 90;
        const double y = 650 - (i / 4) * 100;
        const bool open = i < 7;
        stage.place(open ? "level_btn.png" : "level_btn_lock.png", {x, y, 0.5, 0.5, 0.8, 0.8});
        if (open) {
            stage.label(_fonts.label(), std::to_string(i + 1), x, y + 5 * 0.8, 40 * 0.8, 50 / 255.0, 0, 0);
            // The first four levels show 3, 2, 1 and 3 stars and the other open ones none. Picture
            // numbers start at 1 for no stars, so 3 stars use level_star_004.png.
            const int stars = i < 4 ? 3 - i % 3 : 0;
            stage.place("level_star_00" + std::to_string(stars + 1) + ".png",
                        {x, y - tileH * 0.8 / 2, 0.5, 0.5, 1.1 * 0.8, 1.1 * 0.8});
        }
    }
    for (int j = 0; j < 5; ++j) {
        // Spreads five page dots evenly about the middle, 70 * 0.8 = 56 apart: the first is at x
        // 128, the third at 240 and the last at 352.
        stage.place(j == 0 ? "tr_on.png" : "tr_off.png",
                    {240 + ((j - 2.5) * 70 + 35) * 0.8, 75 - 15 * 0.8, 0.5, 0.5, 0.8, 0.8});
    }
    (void)tileW;
    return stage.finish();
}

} // namespace assetgen
