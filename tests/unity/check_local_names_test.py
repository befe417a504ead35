#!/usr/bin/env python3
"""The unity name check names each name two files of a binary define, and
lets through what cannot clash. Usage: check_local_names_test.py CHECK_PY"""
import subprocess
import sys
import tempfile
from pathlib import Path

checker = sys.argv[1]

HELPER = "namespace {\nint Helper(int x) { return x; }\n}\n"

# (what the case shows, {file: text}, the names reported as clashing)
CASES = [
    ("a helper in two anonymous namespaces", {"a.cpp": HELPER, "b.cpp": HELPER}, ["::Helper"]),
    ("an overload of the same name", {"a.cpp": HELPER, "b.cpp": "namespace {\nvoid Helper() {}\n}\n"},
     ["::Helper"]),
    ("a file static and a type", {"a.cpp": "static const int kLimit = 3;\nstruct Row { int a; };\n",
                                  "b.cpp": "namespace { constexpr int kLimit{4}; }\nclass Row final : public B {};\n"},
     ["::Row", "::kLimit"]),
    ("a fixture, a table and a lambda",
     {"a.cpp": "class ShopTest : public ::testing::Test {};\nconst Case kCases[] = {{1}, {2}};\n"
               "auto Twice = [](int x) { return 2 * x; };\n",
      "b.cpp": "class ShopTest : public ::testing::Test {};\nstd::vector<Case> kCases = {{3}};\n"
               "const auto Twice = [](int x) { return x + x; };\n"},
     ["::ShopTest", "::Twice", "::kCases"]),
    ("a template and an anonymous struct's variable",
     {"a.cpp": "template <typename T, int N = 2>\nT Pick(T a) { return a; }\nstruct { int n; } kState;\n",
      "b.cpp": "namespace { template <class T> T Pick(T a, T) { return a; }\nstruct { int m; } kState = {1}; }\n"},
     ["::Pick", "::kState"]),
    ("two macros that differ", {"a.cpp": "#define WAIT \"wait 1\"\n", "b.cpp": "#define WAIT \"wait 2\"\n"},
     ["#WAIT"]),
    ("the same name in one named namespace", {"a.cpp": "namespace play {\nnamespace {\nint Helper() { return 1; }\n}\n}\n",
                                               "b.cpp": "namespace play { int Helper(int y) { return y; } }\n"},
     ["play::Helper"]),
    ("the same name in two named namespaces",
     {"a.cpp": "namespace one {\n" + HELPER + "}\n", "b.cpp": "namespace two {\n" + HELPER + "}\n"}, []),
    ("aliases and macros that mean the same",
     {"a.cpp": "namespace fs = std::filesystem;\nusing json = nlohmann::json;\n#define KEY \"k\"\n",
      "b.cpp": "namespace fs = std::filesystem;\nusing json = nlohmann::json;\n#define KEY \"k\"\n"}, []),
    ("an alias that differs", {"a.cpp": "using Json = nlohmann::json;\n", "b.cpp": "using Json = std::string;\n"},
     ["::Json"]),
    ("a macro undefined at the end of its file",
     {"a.cpp": "#define STEP 1\nint a = STEP;\n#undef STEP\n", "b.cpp": "#define STEP 2\n"}, []),
    ("declarations, out-of-line members, test macros, locals, comments and strings",
     {"a.cpp": "int Helper(int);\nstruct Row;\nvoid Panel::Open() { int local = 1; }\nTEST(Shop, Buys) { int local = 2; }\n"
               "// int Helper(int x) { return x; }\nconst char* kText = \"int Helper() {}\";\n"
               "const char* kRaw = R\"(struct Row {};)\";\nusing engine::Node;\n",
      "b.cpp": HELPER + "struct Row {};\nvoid Panel::Open(int) {}\nTEST(Shop, Sells) { int local = 3; }\n"
               "using engine::Node;\nint n = 1'000;\n"}, []),
]

failures = 0
for what, files, expected in CASES:
    with tempfile.TemporaryDirectory() as tmp:
        paths = []
        for name, text in files.items():
            path = Path(tmp) / name
            path.write_text(text)
            paths.append(str(path))
        stamp = Path(tmp) / "out" / "check.stamp"
        run = subprocess.run([sys.executable, checker, "some_tests", str(stamp)] + paths, capture_output=True,
                             text=True)
        reported = sorted(line.split("'")[1] for line in run.stderr.splitlines() if line.startswith("some_tests: '"))
        ok = reported == sorted(expected) and (run.returncode == 0) == (not expected) and stamp.exists() == (not expected)
        if expected and ok:
            ok = all(Path(p).name in run.stderr for p in paths)
        if not ok:
            failures += 1
            print(f"FAIL {what}: expected {expected}, reported {reported} (exit {run.returncode})\n{run.stderr}")

sys.exit(1 if failures else 0)
