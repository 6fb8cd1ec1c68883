#!/usr/bin/env python3
"""The layer check on small trees of its own: a layer table, a page with the
"Allowed includes" table and a few sources."""
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[1] / "check_includes.py"

# core <- shell <- game, and shell <- promo: game and promo stand side by side.
TABLE = (
    "mw_core\tengine/core\tmw\t\n"
    "shell_lib\tshell\tshell\tmw_core\n"
    "game_lib\tgame\tgame\tshell_lib\n"
    "promo_lib\tpromo\tpromo\tshell_lib\n"
)
PAGE_ROWS = {
    "engine/core": "`mw`",
    "shell/": "`mw`, `shell`",
    "game/": "the shell's, `game`",
    "promo/": "the shell's, `promo`",
}


def page(rows):
    lines = ["# Architecture", "", "| Folder | May include |", "|---|---|"]
    lines += [f"| `{folder}` | {cell} |" for folder, cell in rows.items()]
    return "\n".join(lines + ["", "More text."]) + "\n"


class LayerCheckTest(unittest.TestCase):
    def run_check(self, sources, rows=None, table=TABLE):
        with tempfile.TemporaryDirectory() as directory:
            root = pathlib.Path(directory)
            (root / "docs").mkdir()
            (root / "docs" / "architecture.md").write_text(page(PAGE_ROWS if rows is None else rows))
            for name, text in sources.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(textwrap.dedent(text))
            (root / "layers.tsv").write_text(table)
            done = subprocess.run([sys.executable, str(CHECK), str(root), str(root / "layers.tsv")],
                                  capture_output=True, text=True, check=False)
            return done.returncode, done.stdout

    def test_includes_of_the_own_layer_and_those_reached_through_links_pass(self):
        code, out = self.run_check({
            "game/Scene.cpp": '#include "game/Scene.h"\n#include "shell/Config.h"\n#include "mw/Node.h"\n',
            "game/Scene.h": '#include "Local.h"\n#include <vector>\n',
            "game/tests/SceneTest.cpp": '#include "promo/Ads.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_includes_beside_or_above_a_layer_are_each_reported(self):
        code, out = self.run_check({
            "game/Scene.cpp": '#include "shell/Config.h"\n  #  include "promo/Ads.h"\n',
            "shell/Config.cpp": '#include "game/Scene.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('game/Scene.cpp:2: game/ may not include "promo/Ads.h"', out)
        self.assertIn('shell/Config.cpp:1: shell/ may not include "game/Scene.h"', out)

    def test_a_page_row_unlike_the_build_is_reported(self):
        cases = {
            "a layer too many": ({**PAGE_ROWS, "promo/": "the shell's, `promo`, `game`"},
                                 "the row of promo/ adds game and lacks nothing"),
            "a layer too few": ({**PAGE_ROWS, "game/": "`mw`, `game`"}, "the row of game/ adds nothing and lacks shell"),
            "a missing row": ({k: v for k, v in PAGE_ROWS.items() if k != "promo/"}, "no row for promo/"),
            "a row the build lacks": ({**PAGE_ROWS, "title/": "everything above"}, "a row for title/, which the build"),
            "an unreadable cell": ({**PAGE_ROWS, "game/": "the shell's and game"}, "cannot read"),
        }
        for what, (rows, message) in cases.items():
            with self.subTest(what):
                code, out = self.run_check({}, rows)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_a_broken_layer_table_stops_the_check(self):
        code, out = self.run_check({}, table="shell_lib\tshell\n")
        self.assertEqual(code, 2)
        self.assertIn("expected 4 tab-separated fields", out)


if __name__ == "__main__":
    unittest.main()
