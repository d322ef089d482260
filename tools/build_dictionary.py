#!/usr/bin/python3
"""Builds the dictionary TelvoraDatabase.accdb (an SQLite file) from the public source data.

    build_dictionary.py DATA_DIR NOTATION_TSV OUT_FILE [--report REPORT_FILE]

DATA_DIR holds the sources (koktai/, tshet-uinh-data/, pingshui/, itaigi/, unihan/, preview/);
NOTATION_TSV is data/pingshui_notation.tsv. Standard library only. Choices a scholar of Taiwanese
literary reading would make where the source rules leave room are written down where they are made.
"""

import collections
import csv
import os
import re
import sqlite3
import sys

# ---------------------------------------------------------------------------------------------------
# Symbols

TONE_MARKS = {"1": "", "2": "\u02cb", "3": "\u2514", "5": "\u02ca", "6": "\uf701", "7": "\u251c"}
ENTERING_4 = {"p": "\u31b4", "t": "\u31b5", "k": "\u31b6", "h": "\u31b7"}
ENTERING_8 = {"p": "\uf6f0", "t": "\uf6f1", "k": "\uf6f2", "h": "\uf6f3"}
TONE_8_OF_4 = {ENTERING_4[c]: ENTERING_8[c] for c in "ptkh"}
DOTS = ("\u0358", "\u0307")  # Wu prints tone 8 as the tone-4 final with a dot

ITAIGI_MIN_WORDS = 3
TAILO_RE = re.compile(r"^[a-z]+[1-8]$")
INITIALS = ["tsh", "ts", "ph", "th", "kh", "ng", "p", "b", "m", "t", "n", "l", "k", "g", "h", "s", "j"]

INITIAL_CLASS = {}
for cls, initials in (("全清", "幫端知精莊章見影心生書曉"), ("次清", "滂透徹清初昌溪"),
                      ("全濁", "並定澄從邪崇俟常船羣匣"), ("次濁", "明泥孃來日疑云以")):
    for ch in initials:
        INITIAL_CLASS[ch] = cls

CODA_M = set("侵覃談鹽添咸銜嚴凡")
CODA_N = set("真臻文殷元魂痕寒刪删山先仙")
CODA_NG = set("東冬鍾江陽唐庚耕清青蒸登")

# The speller table spells two rhymes differently from the rhyme-book table.
RHYME_SPELLING = {"眞": "真", "欣": "殷"}
POSITION_RE = re.compile(r"^(.)(開|合)?([一二三四])?([ABC])?(.)(平|上|去|入)$")
DIVISIONS = {"一": 1, "二": 2, "三": 3, "四": 4}

# Reading types by Wu's labels (first matching label of an occurrence decides).
TYPE_LABELS = [
    ("古", ("古文", "反切音", "合反切", "切音")),
    ("今", ("常音", "今語", "今音", "今常音", "常用")),
    ("通", ("文白", "文語", "不分文白")),
    ("文", ("文",)),
    ("白", ("語", "白", "語音", "舊語", "俗", "俗音")),
]


def tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t", quoting=csv.QUOTE_NONE))


def csv_rows(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def plain(text):
    """Source text for the memos: ruby as 字〔注音〕, characters the source could not encode as 〓."""
    text = re.sub(r"<rt>(.*?)</rt>", r"〔\1〕", text)
    return re.sub(r"\{(?:k|m3):[0-9a-fA-F]+\}", "〓", text)


def unescape(text):
    return re.sub(r"\{([0-9A-F]{4})\}", lambda m: chr(int(m.group(1), 16)), text)


# ---------------------------------------------------------------------------------------------------
# Tâi-lô syllables

def split_syllable(tailo):
    """'tsiong5' -> ('ts', 'iong', '5'); a syllable without initial has ''."""
    body, tone = tailo[:-1], tailo[-1]
    for ini in INITIALS:
        # 'ng' alone or before a consonant is a syllabic final, not an initial
        if body.startswith(ini) and len(body) > len(ini) and not (ini in ("ng", "m") and body in ("ng", "m")):
            rest = body[len(ini):]
            if ini == "n" and rest.startswith("g"):
                continue
            return ini, rest, tone
    return "", body, tone


def coda_of(final):
    """The coda a rhyme book would see: m, n, ng, p, t, k, h, or '' for an open or nasalised vowel
    (nasalisation, written nn, is no coda; syllabic m and ng are their own codas)."""
    if final.endswith("nn"):
        return ""
    for coda in ("ng", "m", "n", "p", "t", "k", "h"):
        if final.endswith(coda):
            return coda
    return ""


class TailoToZhuyin:
    """Writes a Tâi-lô syllable in Wu's Zhuyin (for readings Wu did not print)."""

    def __init__(self, rows):
        self.initials, self.finals, self.special = {}, {}, {}
        for r in rows:
            if r["kind"] == "initial":
                self.initials[r["tailo"]] = r["zhuyin"]
            elif r["kind"] == "final":
                self.finals[r["tailo"]] = r["zhuyin"]
        # Wu's own spellings where the modern table differs.
        self.finals.update({"io": "ㄧㄜ", "ik": "ㄧㆤ", "ok": "ㆦ"})

    def initial(self, ini, final):
        if ini in ("ts", "tsh", "s", "j") and final.startswith("i"):
            return self.initials.get(ini + "+i", "")
        return self.initials.get(ini, "")

    def __call__(self, tailo):
        ini, final, tone = split_syllable(tailo)
        coda = final[-1] if final and final[-1] in "ptkh" and tone in "48" else ""
        base = final[:-1] if coda else final
        if coda == "k" and base in ("i", "o"):
            base += "k"
        z_final = self.finals.get(base)
        if z_final is None:
            return ""
        if base.endswith("k"):
            z_final = self.finals[base]
        z = self.initial(ini, final) + z_final
        if coda:
            z += (ENTERING_8 if tone == "8" else ENTERING_4)[coda]
        else:
            z += TONE_MARKS.get(tone, "")
        return z


def wu_zhuyin(printed):
    """Wu's printed Zhuyin in the system's tone marks."""
    z = printed.replace("·", "").replace("\u02ea", "\u2514").replace("\u02eb", "\u251c")
    for dot in DOTS:
        if z.endswith(dot):
            z = z[:-1]
            if z and z[-1] in TONE_8_OF_4:
                z = z[:-1] + TONE_8_OF_4[z[-1]]
    return z.strip()


# ---------------------------------------------------------------------------------------------------
# The Guangyun (廣韻)

def parse_position(p):
    m = POSITION_RE.match(p)
    if not m:
        return None
    initial, _, division, _, rhyme, tone = m.groups()
    rhyme = RHYME_SPELLING.get(rhyme, rhyme)
    return {"initial": initial, "division": DIVISIONS.get(division), "rhyme": rhyme, "tone": tone}


TONE_CATEGORY = {"平": "15", "上": "267", "去": "37", "入": "48"}


def tone_fits(position, digit, strict=True):
    """Strict: the tone the initial's voicing gives (平 voiceless 1, voiced 5; 上 voiceless or sonorant 2,
    voiced obstruent 7 or 2; 去 voiceless 3, voiced 7; 入 voiceless 4, voiced 8). Loose: any tone of the
    same category, for readings whose voicing went its own way."""
    t = position["tone"]
    if not strict:
        return digit in TONE_CATEGORY[t]
    cls = INITIAL_CLASS.get(position["initial"])
    voiced = cls in ("全濁", "次濁")
    if t == "平":
        return digit == ("5" if voiced else "1")
    if t == "上":
        if cls == "全濁":
            return digit in ("7", "6", "2")
        return digit == "2" or (cls == "次濁" and digit == "6")
    if t == "去":
        return digit == ("7" if voiced else "3")
    return digit == ("8" if voiced else "4")


def coda_fits(position, final, strict):
    rhyme, entering = position["rhyme"], position["tone"] == "入"
    want = ("m" if rhyme in CODA_M else "n" if rhyme in CODA_N else "ng" if rhyme in CODA_NG else "")
    if entering:
        want = {"m": "p", "n": "t", "ng": "k"}.get(want, "?")
    have = coda_of(final)
    if have == want:
        return True
    if strict:
        return False
    # Colloquial and drifted readings: a glottal stop for any entering final, one nasal for another,
    # a nasalised or plain vowel for a nasal coda.
    if entering:
        return have in ("h", "p", "t", "k")
    return want in ("m", "n", "ng") and (have in ("m", "n", "ng", "") )


class Guangyun:
    def __init__(self, data_dir):
        rows = csv_rows(os.path.join(data_dir, "tshet-uinh-data", "廣韻.csv"))
        self.by_char = collections.defaultdict(list)
        rhyme_books = collections.defaultdict(collections.Counter)
        for r in rows:
            pos = parse_position(r["音韻地位"])
            if not pos or not pos["division"]:
                continue
            entry = {"small_rhyme": r["小韻號"], "book_rhyme": r["韻目原貌"], "position": r["音韻地位"],
                     "fanqie": (r["反切"] + "切") if r["反切"] else "", "gloss": r["釋義"], **pos}
            self.by_char[r["字頭"]].append(entry)
            rhyme_books[(pos["rhyme"], pos["tone"])][r["韻目原貌"]] += 1
        # The rhyme of a position, as the book names it (東 in 上 is 董).
        self.book_rhyme = {k: c.most_common(1)[0][0] for k, c in rhyme_books.items()}
        self.spellers = {}
        for r in csv_rows(os.path.join(data_dir, "tshet-uinh-data", "廣韻反切音韻地位表.csv")):
            self.spellers[r["小韻號"]] = r

    def entries(self, char, variants):
        found = self.by_char.get(char)
        if found:
            return found
        merged = []
        for v in variants.get(char, ()):
            merged.extend(self.by_char.get(v, ()))
        return merged

    def link(self, char, tailo, variants):
        """The one entry that fits the reading's tone and coda, strictly or else loosely."""
        _, final, tone = split_syllable(tailo)
        entries = self.entries(char, variants)
        for strict in (True, False):
            # Entries of one position (initial, division, rhyme, tone) count once: they give the same facts.
            fits = {}
            for e in entries:
                if tone_fits(e, tone, strict) and coda_fits(e, final, strict):
                    fits.setdefault(e["position"], e)
            if len(fits) == 1:
                return next(iter(fits.values())), ("strict" if strict else "relaxed")
            if len(fits) > 1:
                return None, "ambiguous"
        return None, "none" if entries else "nogy"

    def lower_speller_rhyme(self, small_rhyme):
        """The book rhyme of a fanqie's lower speller: its first entry in the book with the initial and
        rhyme the speller table gives it, whatever the tone (照 之少切: 少 is known by its rising
        reading, 上聲 小). Falls back to the speller table's own position."""
        row = self.spellers.get(small_rhyme)
        if not row:
            return ""
        positions = self.speller_positions(small_rhyme, "下")
        for p in positions:
            for e in self.by_char.get(row["下字"], ()):
                if e["initial"] == p["initial"] and e["rhyme"] == p["rhyme"]:
                    return e["book_rhyme"]
        for p in positions:
            if (p["rhyme"], p["tone"]) in self.book_rhyme:
                return self.book_rhyme[(p["rhyme"], p["tone"])]
        return ""

    def speller_positions(self, small_rhyme, which):
        row = self.spellers.get(small_rhyme)
        if not row:
            return []
        return [p for p in (parse_position(x) for x in re.split(r"[|/]", row[which + "字音韻描述們"])) if p]


# ---------------------------------------------------------------------------------------------------
# Wu's readings, merged by character and reading

def occurrence_type(r):
    labels = [l for l in r["labels_before"].split("|") if l]
    if not labels:
        return "通", "unlabeled"
    for label in labels:
        for ptype, names in TYPE_LABELS:
            if label in names:
                return ptype, "label:" + label
    return None, "label:" + "|".join(labels)  # 台, 另音, 又音, 訓讀 …: not a reading type


def merge_type(occurrences):
    """One type for all of Wu's occurrences of a reading, and the basis the choice rests on."""
    labelled = [t for t, basis in occurrences if t and basis != "unlabeled"]
    if not labelled:
        if any(basis == "unlabeled" for _, basis in occurrences):
            return "通", "unlabeled"
        return None, "excluded"
    kinds = set(labelled)
    if {"文", "白"} <= kinds:
        return "通", "labels-disagree:文+白"
    for preferred in ("文", "白", "今", "古"):
        if preferred in kinds:
            return preferred, "label"
    return "通", "label"


def rank(occ):
    """Order of readings of one character: 台甘 before 普閩, remarks and rare readings last."""
    rare = any("罕用" in o["labels_after"] for o in occ)
    note = all(o["in_note"] == "1" for o in occ)
    first_source = 0 if any(o["source"] == "台甘" for o in occ) else 1
    return (note, rare, first_source)


# ---------------------------------------------------------------------------------------------------

def load_variants(data_dir):
    variants = collections.defaultdict(list)
    with open(os.path.join(data_dir, "unihan", "Unihan_Variants.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            if field not in ("kTraditionalVariant", "kSimplifiedVariant", "kZVariant", "kSemanticVariant"):
                continue
            src = chr(int(code[2:], 16))
            for v in value.split():
                variants[src].append(chr(int(v.split("<")[0][2:], 16)))
    return variants


def pingshui_of_book(data_dir):
    return {r["guangyun_rhyme_as_in_tshet_uinh_data"]: r["pingshui_rhyme"]
            for r in tsv(os.path.join(data_dir, "pingshui", "guangyun_rhyme_to_pingshui.tsv"))}


TONE_CLASSES = {"1": ("上平", "下平"), "5": ("上平", "下平"), "2": ("上聲",), "6": ("上聲",),
                "3": ("去聲",), "7": ("去聲", "上聲"), "4": ("入聲",), "8": ("入聲",)}


class Notation:
    """Pingshui-notation finals (data/pingshui_notation.tsv)."""

    def __init__(self, path):
        self.rules = {}
        for r in tsv(path):
            for head in r["rhymes"]:
                self.rules[(head, r["final"])] = (unescape(r["zhuyin"]), unescape(r["merged"]))

    def spell(self, tailo, poem_rhyme, initial_zhuyin, tone):
        if not poem_rhyme:
            return ""
        ini, final, _ = split_syllable(tailo)
        head = poem_rhyme[-1]
        entering = tone in "48" and final[-1:] in "ptk"
        rule = self.rules.get((head, final))
        if not rule:
            return ""
        full, merged = rule
        z = full
        letters = len(initial_zhuyin) + len(full)
        if initial_zhuyin and merged and letters > 3:
            z = merged
        if entering:
            if tone == "8":
                z = z[:-1] + TONE_8_OF_4[z[-1]]
            return initial_zhuyin + z
        return initial_zhuyin + z + TONE_MARKS.get(tone, "")


def main(argv):
    data_dir, notation_path, out_path = argv[1:4]
    report_path = argv[argv.index("--report") + 1] if "--report" in argv else None
    log = []

    readings = tsv(os.path.join(data_dir, "koktai", "koktai_readings.tsv"))
    headers = tsv(os.path.join(data_dir, "koktai", "koktai_char_headers.tsv"))
    senses = collections.defaultdict(list)
    for r in tsv(os.path.join(data_dir, "koktai", "koktai_char_senses.tsv")):
        senses[r["char"]].append(r["sense_text"])
    header_lines = collections.defaultdict(list)
    for h in headers:
        for ch in h["chars"]:
            header_lines[ch].append(h)
    to_zhuyin = TailoToZhuyin(tsv(os.path.join(data_dir, "preview", "tailo_zhuyin_map.tsv")))
    gy = Guangyun(data_dir)
    variants = load_variants(data_dir)
    book_to_pingshui = pingshui_of_book(data_dir)
    wikisource = collections.defaultdict(list)
    for r in tsv(os.path.join(data_dir, "pingshui", "pingshui_wikisource_chars.tsv")):
        wikisource[r["char"]].append(r["pingshui_rhyme"])
    notation = Notation(notation_path)

    # Group Wu's occurrences by (character, reading), keeping first-seen order.
    groups = collections.OrderedDict()
    for r in readings:
        ch, tailo = r["char"], r["tailo"]
        if len(ch) != 1 or not TAILO_RE.match(tailo) or r["conversion_flag"] in ("badletter", "empty", "nobody"):
            continue
        groups.setdefault((ch, tailo), []).append(r)

    by_char = collections.OrderedDict()
    for (ch, tailo), occ in groups.items():
        ptype, basis = merge_type([occurrence_type(o) for o in occ])
        if not ptype:
            continue
        by_char.setdefault(ch, []).append((tailo, occ, ptype, basis))

    # Modern readings that only iTaigi has. Choice: only readings found in at least three of its words,
    # so that a single loan word or a typing slip does not become a reading of the character.
    itaigi_added = 0
    for r in tsv(os.path.join(data_dir, "itaigi", "itaigi_char_readings.tsv")):
        ch, tailo = r["char"], r["tailo"]
        if len(ch) != 1 or not TAILO_RE.match(tailo) or int(r["aligned_word_count"] or 0) < ITAIGI_MIN_WORDS:
            continue
        if any(t == tailo for t, *_ in by_char.get(ch, ())):
            continue
        by_char.setdefault(ch, []).append((tailo, [], "今", "itaigi"))
        itaigi_added += 1

    rows = []
    links = collections.Counter()
    for ch, entries in by_char.items():
        entries.sort(key=lambda e: rank(e[1]) if e[1] else (True, True, 2))
        for tailo, occ, ptype, basis in entries:
            entry, link = gy.link(ch, tailo, variants)
            links[link] += 1
            ini, final, tone = split_syllable(tailo)
            printed = next((o["zhuyin_wu"] for o in occ if o["zhuyin_wu"]), "")
            spell_p = wu_zhuyin(printed) if printed else to_zhuyin(tailo)
            if not spell_p:
                spell_p = to_zhuyin(tailo)

            poem_rhyme = initial_class = hong = poem_rhyme2 = ""
            if entry:
                poem_rhyme = book_to_pingshui.get(entry["book_rhyme"], "")
                initial_class = INITIAL_CLASS.get(entry["initial"], "")
                hong = entry["division"]
                poem_rhyme2 = book_to_pingshui.get(gy.lower_speller_rhyme(entry["small_rhyme"]), "")
            else:
                fits = [p for p in wikisource.get(ch, ()) if p.startswith(TONE_CLASSES[tone])]
                if len(set(fits)) == 1:
                    poem_rhyme = fits[0]

            initial_z = to_zhuyin.initial(ini, final)
            if ini == "h" and entry and entry["initial"] in ("幫", "滂", "並"):
                initial_z = "\uf6c4"  # h that stands for a labial of the rhyme books (h<p>)
            spell_p_han = notation.spell(tailo, poem_rhyme, initial_z, tone)

            labels = " ".join(f'{o["source"]}:{o["labels_before"] or "-"}' for o in occ)
            ptype_desc = ""
            if ptype == "古":
                named = sorted({l for o in occ for l in o["labels_before"].split("|") if l})
                ptype_desc = "吳守禮《國臺對照活用辭典》" + "、".join(named)
                if entry:
                    ptype_desc += "；《廣韻》" + entry["fanqie"]
            elif basis == "unlabeled":
                ptype_desc = ""

            phone = []
            if entry:
                pos = entry
                phone.append(f'{pos["initial"]}母{"一二三四"[pos["division"] - 1]}等{pos["rhyme"]}韻{pos["tone"]}聲'
                             f'（{pos["position"]}），{initial_class}，{pos["fanqie"]}，{poem_rhyme}')
            elif poem_rhyme:
                phone.append(f"平水韻：{poem_rhyme}")
            for h in header_lines.get(ch, [])[:2]:
                if h["rhyme_and_notes"]:
                    phone.append(plain(h["rhyme_and_notes"]))
                if h["taigan_line"]:
                    phone.append("台甘：" + plain(h["taigan_line"]))
                if h["pumin_line"]:
                    phone.append("普閩：" + plain(h["pumin_line"]))
            if basis != "label" and occ:
                phone.append(f"讀音類別依據：{basis}（{labels}）")
            desc = []
            if entry and entry["gloss"]:
                desc.append("《廣韻》" + entry["gloss"])
            desc.extend(plain(t) for t in senses.get(ch, []))

            rows.append({
                "HanWord": ch, "HanSpell": tailo, "Ptype": ptype, "Spell_P": spell_p, "Spell_P_Han": spell_p_han,
                "Initial_C_type": initial_class, "PoemRhyme": poem_rhyme, "hong5se3": hong,
                "PoemRhyme2": poem_rhyme2, "PtypeDesc": ptype_desc, "Phone_desc": "\n".join(phone),
                "Desc": "\n".join(desc), "ptype_basis": basis, "link": link,
            })

    # Speller tables.
    base_words = []
    readings_of = collections.defaultdict(list)
    for r in rows:
        readings_of[r["HanWord"]].append(r)
    speller_positions = collections.OrderedDict()
    for small_rhyme, s in gy.spellers.items():
        for which in ("上", "下"):
            ch = s[which + "字"]
            for p in gy.speller_positions(small_rhyme, which):
                speller_positions.setdefault(ch, []).append(p)
    def literary(chars):
        return [r for c in chars for r in readings_of.get(c, []) if r["Ptype"] in ("文", "通")]

    for ch, positions in speller_positions.items():
        # The speller's own literary or common readings; a speller Wu lacks (or reads only
        # colloquially) borrows those of its variant forms.
        candidates = literary([ch]) or literary(variants.get(ch, ()))
        best = None
        for r in candidates:
            _, final, tone = split_syllable(r["HanSpell"])
            if any(tone_fits(p, tone) and coda_fits(p, final, True) for p in positions):
                best = r
                break
        if best is None and candidates:
            best = candidates[0]
            log.append(f"speller {ch}: no reading fits its position; first literary or common reading taken")
        if best is not None:
            base_words.append((ch, best["HanSpell"]))
    in_base = {c for c, _ in base_words}
    base_plus = []
    for ch, rs in readings_of.items():
        if ch in in_base:
            continue
        first = next((r for r in rs if r["Ptype"] in ("文", "通")), None)
        if first:
            base_plus.append((ch, first["HanSpell"]))

    write_database(out_path, rows, base_words, base_plus)
    report = coverage_report(rows, base_words, base_plus, speller_positions, gy, links, itaigi_added, data_dir)
    if report_path:
        with open(report_path, "w", encoding="utf-8") as f:
            f.write(report)
    sys.stdout.write(report)
    return 0


SOURCES = [
    ("吳守禮《國臺對照活用辭典》", "吳守禮 (Wu Shouli); data by 中華民國維基媒體協會 and a-tsioh/koktai-scala",
     "CC BY-SA 3.0 TW", "https://creativecommons.org/licenses/by-sa/3.0/tw/",
     "Changed: readings parsed, converted to Tâi-lô and to the system's tone marks, merged per character and "
     "reading, linked to the Guangyun. This dictionary file is released under CC BY-SA 3.0 TW."),
    ("《廣韻》 (tshet-uinh-data)", "nk2028", "CC0 1.0", "https://creativecommons.org/publicdomain/zero/1.0/",
     "Rhyme-book positions, fanqie and glosses."),
    ("平水韻 rhyme list", "rbnyng/pingshui_rhyme (from zh.wikisource)", "MIT (list: public domain)",
     "https://opensource.org/licenses/MIT", "Copyright (c) 2024 rbnyng. Pingshui rhymes of characters."),
    ("iTaigi 華台對照典", "iTaigi contributors (ChhoeTaigi)", "CC0 1.0",
     "https://creativecommons.org/publicdomain/zero/1.0/", "Modern readings Wu's dictionary lacks."),
    ("Unicode Unihan database", "Unicode, Inc.", "Unicode License", "https://www.unicode.org/license.txt",
     "Character variants used to find rhyme-book entries."),
]

FIELDS = ["HanWord", "HanSpell", "Ptype", "Spell_P", "Spell_P_Han", "Initial_C_type", "PoemRhyme", "hong5se3",
          "PoemRhyme2", "PtypeDesc", "Phone_desc", "Desc", "ptype_basis", "link"]


def write_database(path, rows, base_words, base_plus):
    tmp = path + ".part"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    cols = ", ".join(f + (" INTEGER" if f == "hong5se3" else " TEXT") for f in FIELDS)
    db.execute(f"CREATE TABLE TelvoraTable ({cols})")
    db.executemany(f"INSERT INTO TelvoraTable VALUES ({', '.join('?' * len(FIELDS))})",
                   [tuple((r[f] if r[f] != "" else None) if f == "hong5se3" else r[f] for f in FIELDS)
                    for r in rows])
    for table, data in (("BaseWords", base_words), ("BaseWordsPlus", base_plus)):
        db.execute(f"CREATE TABLE {table} (HanWord TEXT, HanSpell TEXT)")
        db.executemany(f"INSERT INTO {table} VALUES (?, ?)", data)
    db.execute("CREATE TABLE Sources (Source TEXT, Author TEXT, Licence TEXT, LicenceUrl TEXT, Notes TEXT)")
    db.executemany("INSERT INTO Sources VALUES (?, ?, ?, ?, ?)", SOURCES)
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(tmp, path)


def coverage_report(rows, base_words, base_plus, speller_positions, gy, links, itaigi_added, data_dir):
    n = len(rows)
    pct = lambda k: 100.0 * sum(1 for r in rows if r[k] not in ("", None)) / n
    types = collections.Counter(r["Ptype"] for r in rows)
    base = dict(base_words)
    plus = dict(base_plus)
    fanqie_both = sum(1 for s in gy.spellers.values()
                      if all(c in base or c in plus for c in (s["上字"], s["下字"])))
    fanqie_total = len(gy.spellers)
    lines = [
        f"characters: {len({r['HanWord'] for r in rows})}",
        f"readings: {n}",
        "types: " + " / ".join(f"{t} {types[t]}" for t in "通文白今古"),
        f"PoemRhyme: {pct('PoemRhyme'):.1f}%",
        f"Initial_C_type: {pct('Initial_C_type'):.1f}%",
        f"hong5se3: {pct('hong5se3'):.1f}%",
        f"PoemRhyme2: {pct('PoemRhyme2'):.1f}%",
        f"Spell_P: {pct('Spell_P'):.1f}%",
        f"Spell_P_Han: {pct('Spell_P_Han'):.1f}%",
        f"BaseWords: {len(base_words)} of {len(speller_positions)} fanqie spellers",
        f"fanqie with both spellers read: {100.0 * fanqie_both / fanqie_total:.1f}% of {fanqie_total}",
        "links: " + ", ".join(f"{k} {v}" for k, v in links.most_common()),
        f"modern readings from iTaigi: {itaigi_added}",
    ]
    preview = os.path.join(data_dir, "preview", "preview_telvora_rows.tsv")
    if os.path.exists(preview):
        prev = {(r["HanWord"], r["HanSpell"]): r for r in tsv(preview)}
        ours = {(r["HanWord"], r["HanSpell"]): r for r in rows}
        common = set(prev) & set(ours)
        same = lambda f: sum(1 for k in common if str(prev[k][f]) == str(ours[k][f] if ours[k][f] is not None else ""))
        lines.append(f"preview: {len(prev)} rows, ours {len(ours)}, both {len(common)}; agree on "
                     + ", ".join(f"{f} {100.0 * same(f) / max(1, len(common)):.1f}%"
                                 for f in ("Ptype", "PoemRhyme", "Initial_C_type", "hong5se3", "PoemRhyme2",
                                           "Spell_P")))
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(main(sys.argv))
