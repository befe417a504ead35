#!/usr/bin/env python3
"""The include check passes a tree that follows the layers and names each
include against them. Usage: check_includes_test.py CHECK_INCLUDES_PY"""
import subprocess
import sys
import tempfile
from pathlib import Path

checker = sys.argv[1]

# (file, its text, the problem the check reports or None)
CASES = [
    ("shell/A.cpp", '#include "play/P.h"\n#include "engine/ui/Node.h"\n', None),
    ("shell/B.cpp", '#include "decoration/DecorationLayer.h"\n', "shell may not include decoration"),
    ("decoration/C.cpp", '#include "shell/MainPanel.h"\n', "decoration may not include shell"),
    ("tutorial/D.cpp", '#include "shell/MainPanel.h"\n', "tutorial may not include shell"),
    ("core/E.cpp", '#include "puzzle/BoardState.h"\n', "core may not include puzzle"),
    ("puzzle/F.cpp", '#include "engine/ui/Node.h"\n', "puzzle may not include engine/ui"),
    ("core/G.cpp", "#include <SDL.h>\n", "core does not include SDL"),
    ("engine/ui/H.cpp", '#include "play/StoragePanel.h"\n', "engine/ui may not include play"),
    ("engine/ui/I.cpp", '#include "engine/assets/Resources.h"\n', "engine/ui may not include engine/assets"),
    ("engine/time/J.cpp", '#include "engine/panels/PanelService.h"\n', "engine/time may not include engine/panels"),
    ("play/K.cpp", '#include "app/GameLayers.h"\n', "play may not include app"),
    ("engine/render/L.cpp", "#include <SDL.h>\n#include \"engine/ui/Node.h\"\n", None),
    ("app/M.cpp", '#include "shell/ShellLayer.h"\n#include "tutorial/TutorialLayer.h"\n', None),
    ("play/O.h", "#include <nlohmann/json.hpp>\n", "names JSON through nlohmann/json_fwd.hpp"),
    ("play/P.cpp", "#include <nlohmann/json.hpp>\n", None),
    ("newfolder/N.cpp", "\n", "its folder has no rule"),
]

failures = 0
for name, text, expected in CASES:
    with tempfile.TemporaryDirectory() as tmp:
        path = Path(tmp) / name
        path.parent.mkdir(parents=True)
        path.write_text(text)
        run = subprocess.run([sys.executable, checker, tmp], capture_output=True, text=True)
        if expected is None:
            ok = run.returncode == 0 and run.stdout == ""
        else:
            ok = run.returncode == 1 and expected in run.stdout and name in run.stdout
        if not ok:
            failures += 1
            print(f"FAIL {name}: expected {expected!r}, got status {run.returncode}: {run.stdout}{run.stderr}")
print(f"{len(CASES) - failures}/{len(CASES)} cases as expected")
sys.exit(1 if failures else 0)
