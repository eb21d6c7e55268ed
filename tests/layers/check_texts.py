#!/usr/bin/env python3
"""Finds German texts in src/ that do not go through tr().

    check_texts.py SRC_DIR

Every text the program shows goes through tr() (or QCoreApplication::translate, or is marked
with QT_TR_NOOP / QT_TRANSLATE_NOOP and translated where it is shown), German being the
source language. This script reads every string literal of src/ (adjacent literals as one)
and reports each that reads like German words but is not the text argument of one of those.
It prints every such literal with the file and the line, and exits with 1 if there is one.

"Reads like German words": an umlaut or ß, or two lower-case words side by side. SQL,
objectNames, settings keys, style sheets, font families and file names have neither (style
sheets are skipped by their braces and rgb()), so they pass without a list. Short labels of
capitalised words without an umlaut ("Drucken", "Neue Aufgabe") look like a font family or
an objectName and are not seen: this catches sentences and words with umlauts, not every
label.
"""

import os
import re
import sys

# Literals that stay as they are: (file under src/, literal, why).
ALLOWED = []

# Files whose texts are still being moved to tr(); take a file out when it is done.
PENDING = []

TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'|(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"', re.S)
# What may stand right before a text: the call that translates or marks it.
TRANSLATED = re.compile(r'(?:\btr|\btranslate\s*\(\s*"[^"]*"\s*,|QT_TR_NOOP|QT_TRANSLATE_NOOP\s*\(\s*"[^"]*"\s*,)'
                        r'\s*\(?\s*$')
GERMAN = re.compile(r'[äöüßÄÖÜ]|\b[a-zäöüß]{2,} [a-zäöüß]{2,}\b')


def untranslated(text):
    """(line, literal) for each German literal of the C++ `text` outside tr()."""
    groups = []  # [start, end, body]
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token.startswith(("/", "'")):
            continue
        body = token[token.index('"') + 1:-1]
        if groups and not text[groups[-1][1]:match.start()].strip():
            groups[-1][1] = match.end()
            groups[-1][2] += body
        else:
            groups.append([match.start(), match.end(), body])
    found = []
    for start, _, body in groups:
        before = text[max(0, start - 100):start]
        if TRANSLATED.search(before) or before.rstrip().endswith("#include"):
            continue
        if "{" in body or "rgb(" in body:
            continue
        if GERMAN.search(body):
            found.append((text.count("\n", 0, start) + 1, body))
    return found


# The rule on small pieces of code, so a change to the patterns that stops it seeing a
# German text, or makes it see one in SQL, shows here first.
SAMPLES = [
    ('label->setText(QStringLiteral("Du hast eine Belohnung, klicke hier"));', True),
    ('dialogs.message(title, QString::fromUtf8("Das ist leider falsch"));', True),
    ('const char *const text = "Dieses Programm jetzt beenden?";', True),
    ('button->setText(QStringLiteral("Schließen"));', True),
    ('auto *l = new QLabel(QStringLiteral(\n    "Mit einer Klasse merkt sich "\n    "Malrechnen alles."), this);', True),
    ('setWindowTitle(tr("Klasse einrichten"));', False),
    ('return Texts::tr("Die Datei „%1“ gibt es schon.\\r"\n                "Soll sie ersetzt werden?");', False),
    ('const char *const t = QT_TRANSLATE_NOOP("MainMenu", "Schriftliche Multiplikation");', False),
    ('{"Bild1", QT_TR_NOOP("nach links")},', False),
    ('QCoreApplication::translate("Report", "übt noch")', False),
    ('query.prepare(QStringLiteral("SELECT id FROM session WHERE journal = ? AND number = ?"));', False),
    ('"CREATE TABLE child (id INTEGER PRIMARY KEY, name TEXT NOT NULL, colour TEXT NOT NULL,"', False),
    ('setObjectName(QStringLiteral("KindHinzufuegen"));', False),
    ('setStyleSheet(QStringLiteral("QPushButton { border: 2px solid rgb(0, 0, 0); }"));', False),
    ('font.setFamilies({QStringLiteral("Andika"), QStringLiteral("DejaVu Sans")});', False),
    ('// "übt noch" in a comment', False),
]


def main():
    wrong = [code for code, german in SAMPLES if bool(untranslated(code)) != german]
    for code in wrong:
        print("check_texts.py misjudges: " + code)
    if wrong:
        return 1

    src = sys.argv[1]
    allowed = {(path, literal) for path, literal, _ in ALLOWED}
    problems = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            if relative in PENDING:
                continue
            with open(path, encoding="utf-8") as f:
                for line, literal in untranslated(f.read()):
                    if (relative, literal) not in allowed:
                        problems.append(f'src/{relative}:{line}: "{literal}" is shown without tr()')
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
