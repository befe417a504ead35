#!/usr/bin/env python3
"""Fails when two source files of one binary define the same name.

Usage: check_local_names.py TARGET STAMP FILE...

The files of a unity build share one translation unit per batch, so two
helpers of the same name in two files' anonymous namespaces (or two file
statics, types, aliases or macros) clash, and only when a batch happens to
hold both: a new file shifts the batches. This check holds the rule for the
whole binary instead, whatever the batches: a name defined at namespace scope
of one file is defined in no other file in the same named namespace (an
anonymous namespace counts as the one around it). It reads definitions only (a function or
type with a body, a variable, an alias, a macro); declarations, qualified
out-of-line definitions (Panel::Open) and the test macros (TEST_F(...)) are
not names of the file. STAMP is touched when the check passes.
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

IDENT = re.compile(r"[A-Za-z_]\w*")
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.']*|\S")
KEYWORDS = {
    "const", "constexpr", "constinit", "consteval", "static", "inline", "extern", "thread_local", "volatile",
    "mutable", "unsigned", "signed", "long", "short", "int", "char", "bool", "float", "double", "void", "auto",
    "struct", "class", "union", "enum", "typename", "template", "operator", "noexcept", "override", "final",
    "decltype", "alignas", "using", "typedef", "namespace", "return", "nullptr", "true", "false", "sizeof",
}
TYPE_HEADS = {"struct", "class", "union", "enum"}


def strip_code(text):
    """The text without comments and literals, and the macros it defines
    (and does not undefine again) by name."""
    out = []
    macros = {}
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            end = i
            while True:
                end = text.find("\n", end)
                if end < 0:
                    end = n
                    break
                if text[end - 1] != "\\":
                    break
                end += 1
            directive = text[i + 1:end].strip()
            m = re.match(r"(define|undef)\s+([A-Za-z_]\w*)(.*)", directive, re.S)
            if m and m.group(1) == "define":
                macros[m.group(2)] = "#define " + " ".join(m.group(3).split())
            elif m:
                macros.pop(m.group(2), None)
            i = end
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            i = n if end < 0 else end + len(delim) + 2
            out.append('""')
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            # A digit separator (1'000) is no character literal.
            if c == "'" and i and text[i - 1].isalnum():
                out.append(" ")
                i += 1
                continue
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return "".join(out), macros


def skip_angles(tokens, k):
    """The index after the template argument list that opens at tokens[k]."""
    depth = 0
    while k < len(tokens):
        if tokens[k] == "<":
            depth += 1
        elif tokens[k] == ">":
            depth -= 1
            if depth == 0:
                return k + 1
        elif tokens[k] == ">>":
            depth -= 2
            if depth <= 0:
                return k + 1
        k += 1
    return k


def head_tokens(statement):
    """The statement without leading template heads and attributes."""
    k = 0
    while k < len(statement):
        if statement[k] == "template" and k + 1 < len(statement) and statement[k + 1] == "<":
            k = skip_angles(statement, k + 1)
        elif statement[k] == "[" and k + 1 < len(statement) and statement[k + 1] == "[":
            while k < len(statement) and not (statement[k] == "]" and statement[k - 1] == "]"):
                k += 1
            k += 1
        else:
            break
    return statement[k:]


def is_name(tok):
    return bool(IDENT.fullmatch(tok)) and tok not in KEYWORDS


def is_macro_call(tok):
    return tok.isupper() or bool(re.fullmatch(r"[A-Z0-9_]+", tok))


def declarator_before(statement, stops):
    """The unqualified name before the first top-level token of `stops`."""
    depth = 0
    for k, tok in enumerate(statement):
        if tok in "([":
            if depth == 0 and tok in stops:
                return unqualified(statement, k)
            depth += 1
        elif tok in ")]":
            depth -= 1
        elif depth == 0 and tok in stops:
            return unqualified(statement, k)
    return None


def unqualified(statement, k):
    if k == 0 or not is_name(statement[k - 1]):
        return None
    if k >= 2 and statement[k - 2] == "::":
        return None
    if k >= 2 and statement[k - 2] == "operator":
        return None
    return statement[k - 1]


def type_name(head):
    """struct/class/union/enum NAME ... : the NAME, when it has one."""
    if not head or head[0] not in TYPE_HEADS:
        return None
    k = 1
    while k < len(head) and head[k] in ("class", "struct", "alignas"):
        k += 1
    if k < len(head) and is_name(head[k]) and not (k + 1 < len(head) and head[k + 1] == "::"):
        return head[k]
    return None


def names_of(text):
    """The names a file defines at namespace scope, qualified by their named
    namespaces ("::Helper", "test::Helper", "#MACRO"): name -> "" for a
    definition, the aliased text for an alias or a macro."""
    code, macros = strip_code(text)
    tokens = TOKEN.findall(code)
    found = {}
    scopes = []  # a namespace's name ("" when anonymous), or None for a block
    statement = []
    paren = 0
    # A type body or a braced initialiser inside a statement at namespace scope.
    inner = 0
    for tok in tokens:
        at_namespace = all(s is not None for s in scopes)
        names = found.setdefault("::".join(s for s in scopes if s), {})
        if inner:
            if tok == "{":
                inner += 1
            elif tok == "}":
                inner -= 1
            if inner == 0:
                statement.append("}")
            continue
        if not at_namespace:
            if tok == "{":
                scopes.append(None)
            elif tok == "}":
                scopes.pop()
                if all(s is not None for s in scopes):
                    statement = []
            continue
        if tok == "(":
            paren += 1
        elif tok == ")":
            paren -= 1
        if tok == "{" and paren == 0:
            head = head_tokens(statement)
            if head[:1] == ["namespace"] or head[:2] == ["inline", "namespace"] or head[:2] == ["extern", '""']:
                named = head[head.index("namespace") + 1:] if "namespace" in head else []
                scopes.append("::".join(t for t in named if t != "::"))
                statement = []
                continue
            if "=" in head or (head and head[-1] != ")" and type_name(head) is None and not is_function_head(head)):
                # A braced initialiser: the variable's name is before it.
                name = declarator_before(head, {"=", "["}) or (is_name(head[-1]) and head[-1])
                if name:
                    names[name] = ""
                statement.append("{")
                inner = 1
                continue
            name = type_name(head)
            if name:
                names[name] = ""
                statement.append("{")
                inner = 1
                continue
            name = declarator_before(head, {"("})
            if name and not is_macro_call(name):
                names[name] = ""
            scopes.append(None)
            statement = []
            continue
        if tok == "{":  # a brace inside parentheses: a default argument
            inner = 1
            continue
        if tok == "}" and paren == 0:
            scopes.pop()
            statement = []
            continue
        if tok == ";" and paren == 0:
            add_declaration(head_tokens(statement), names)
            statement = []
            continue
        statement.append(tok)
    out = {("::" + name if not ns else ns + "::" + name): text for ns, names in found.items() for name, text in names.items()}
    out.update({"#" + name: text for name, text in macros.items()})
    return out


def is_function_head(head):
    """NAME(...) followed by qualifiers: const, noexcept, -> type, override."""
    depth = 0
    for tok in head:
        if tok == "(":
            depth += 1
        elif tok == ")":
            depth -= 1
            if depth == 0:
                return True
    return False


def add_declaration(statement, names):
    if not statement:
        return
    # An alias may be repeated when it names the same thing.
    if statement[0] in ("using", "namespace"):
        if len(statement) > 2 and statement[2] == "=" and is_name(statement[1]):
            names[statement[1]] = " ".join([statement[0]] + statement[3:])
        return
    if statement[0] == "typedef":
        if is_name(statement[-1]):
            names[statement[-1]] = " ".join(statement[:-1])
        return
    if statement[0] in ("extern", "friend", "static_assert") or statement[0] in ("struct", "class", "union", "enum") \
            and len(statement) <= 3 and "=" not in statement:
        return  # declarations and forward declarations
    if "}" in statement:
        # struct { ... } kName; or a type followed by its variable.
        after = statement[statement.index("}") + 1:]
        name = declarator_before(after + [";"], {"=", "[", ";", ","}) if after else None
        if name:
            names[name] = ""
        return
    name = declarator_before(statement + [";"], {"=", "[", ";", ",", "("})
    if name is None or is_macro_call(name):
        return
    # NAME(...) without = before it is a function declaration, or a variable
    # built by a constructor call: neither clashes as a definition would.
    k = [i for i, t in enumerate(statement) if t == name][0]
    if k + 1 < len(statement) and statement[k + 1] == "(" and "=" not in statement[:k]:
        return
    names[name] = ""


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    target, stamp, files = argv[0], argv[1], argv[2:]
    where = defaultdict(list)
    meaning = defaultdict(set)
    for f in files:
        for name, text in names_of(Path(f).read_text(encoding="utf-8", errors="replace")).items():
            where[name].append(f)
            meaning[name].add(text)
    clashes = {name: fs for name, fs in where.items() if len(fs) > 1 and (len(meaning[name]) > 1 or "" in meaning[name])}
    for name in sorted(clashes):
        listed = ", ".join(sorted(clashes[name]))
        print(f"{target}: '{name}' is defined in {len(clashes[name])} files ({listed}); the files of one binary "
              f"compile together in unity batches, so give each its own name or move a shared one into a "
              f"header of the binary's support", file=sys.stderr)
    if clashes:
        return 1
    Path(stamp).parent.mkdir(parents=True, exist_ok=True)
    Path(stamp).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
