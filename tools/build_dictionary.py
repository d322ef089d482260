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
# A vowel is foreign to a rhyme class when under 3% of the readings linked to it have it; a class needs
# 20 such readings before its vowels are trusted.
VOWEL_RARE = 0.03
VOWEL_EVIDENCE = 20
# A vowel at least 10% of a class's readings have is a usual one; a class with too little evidence
# counts as halfway.
VOWEL_USUAL = 0.10
VOWEL_UNKNOWN = 0.5
# Syllables Wu writes over a character in his examples count as its readings from three examples on,
# and only when they make at least 3% of that character's examples (下 ka1, 27 of 1,734, is a particle
# written after 下, not a reading of it; 曰 uat8, 3 of 9, is).
RUBY_MIN_EXAMPLES = 3
RUBY_MIN_SHARE = 0.03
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
    """Source text for the memos: ruby as 字〔注音〕 (also the wiki form {{Ruby|字|注音}}), characters the
    source could not encode as 〓."""
    text = re.sub(r"<rt>(.*?)</rt>", r"〔\1〕", text)
    text = re.sub(r"\{(?:k|m3):[0-9a-fA-F]+\}", "〓", text)
    return re.sub(r"\{\{Ruby\|([^|{}]*)\|\s*([^{}]*?)\s*\}\}", r"\1〔\2〕", text)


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


# The Tâi-lô syllables the dictionary accepts: an initial (or none), a final of this inventory and a
# tone that fits it (a final ending in p, t, k or h takes tone 4 or 8, every other final 1, 2, 3, 5, 6 or
# 7). The finals are those of the 2006 Tâi-lô table with the Quanzhou-leaning vowels ir, er, ioo and
# their forms (irn, ere, erh) that Wu records, the nasalised finals he prints, and syllabic m and ng.
FINALS = set("""
a ai au e i ia iau io iu o oo u ua uai ue ui ir er ioo ee ere
ann ainn aunn enn eenn inn iann iaunn iunn ionn ioonn onn oonn uann uainn uinn
m ng am an ang im in ing iam ian iang iong om ong uan un uang irn
ap at ak ah ip it ik ih iap iat iak iah iok ioh iuh iauh op ok oh ooh ut uh uat uah ueh uih auh aih eh erh
mh ngh annh ainnh aunnh ennh innh iannh oonnh uannh uainnh uaih
""".split())
ALL_INITIALS = [""] + INITIALS
SYLLABLE_RE = re.compile(r"^([a-z]+)([1-8])$")


def is_syllable(tailo):
    m = SYLLABLE_RE.match(tailo)
    if not m:
        return False
    body, tone = m.groups()
    for ini in ALL_INITIALS:
        if not body.startswith(ini):
            continue
        final = body[len(ini):]
        if final in FINALS:
            entering = final[-1] in "ptkh"
            if (tone in "48") == entering:
                return True
    return False


# Church romanisation (POJ) written in plain letters, as some iTaigi entries are: ch -> ts, oa -> ua,
# oe -> ue, eng -> ing, ek -> ik. Applied only to a syllable that is not Tâi-lô as it stands.
POJ_RULES = [(r"^chh", "tsh"), (r"^ch", "ts"), (r"oa", "ua"), (r"oe", "ue"), (r"eng(?=\d)", "ing"), (r"ek(?=\d)", "ik")]


def as_tailo(syllable):
    """A syllable in Tâi-lô: as it is when it is one, converted from POJ when that makes one, else None."""
    if is_syllable(syllable):
        return syllable
    converted = syllable
    for pattern, replacement in POJ_RULES:
        converted = re.sub(pattern, replacement, converted)
    return converted if is_syllable(converted) else None


# The coda a Pingshui rhyme demands, by the rhyme's name character (上平一東 -> 東).
PINGSHUI_CODA = {}
for coda, heads in (("ng", "東冬江陽庚青蒸董腫講養梗迥送宋絳漾敬徑"), ("n", "真文元寒删先軫吻阮旱潸銑震問願翰諫霰"),
                    ("m", "侵覃鹽咸寢寝感琰豏沁勘豔艷陷"), ("p", "緝合葉洽"), ("t", "質物月曷黠屑"),
                    ("k", "屋沃覺藥陌錫職")):
    for head in heads:
        PINGSHUI_CODA[head] = coda


def contradicts_rhyme(tailo, poem_rhyme):
    """A reading whose coda its Pingshui rhyme cannot have (a -n reading in an -ng rhyme, a -k reading in
    a -t rhyme, a stop in an open rhyme)."""
    if not poem_rhyme:
        return False
    _, final, _ = split_syllable(tailo)
    want = PINGSHUI_CODA.get(poem_rhyme[-1], "")
    have = coda_of(final)
    return have != want and not (want == "" and have == "h")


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


def nucleus(final):
    """The vowel of a final without its coda and nasalisation: what 'closest' compares."""
    if final in ("m", "ng", "mh", "ngh"):
        return final
    v = final[:-1] if final[-1:] in "ptkh" else final
    for ending in ("nn", "ng", "m", "n"):
        if v.endswith(ending) and len(v) > len(ending):
            v = v[: -len(ending)]
            break
    return v


def vowel_key(e):
    return (e["rhyme"], e["division"], e["openness"])


class Guangyun:
    def __init__(self, data_dir, book_to_pingshui):
        rows = csv_rows(os.path.join(data_dir, "tshet-uinh-data", "廣韻.csv"))
        self.by_char = collections.defaultdict(list)
        rhyme_books = collections.defaultdict(collections.Counter)
        for r in rows:
            pos = parse_position(r["音韻地位"])
            if not pos or not pos["division"]:
                continue
            entry = {"small_rhyme": r["小韻號"], "book_rhyme": r["韻目原貌"], "position": r["音韻地位"],
                     "fanqie": (r["反切"] + "切") if r["反切"] else "", "gloss": r["釋義"],
                     "head": r["小韻內字序"] == "1", "openness": POSITION_RE.match(r["音韻地位"]).group(2) or "",
                     **pos}
            self.by_char[r["字頭"]].append(entry)
            rhyme_books[(pos["rhyme"], pos["tone"])][r["韻目原貌"]] += 1
        # The rhyme of a position, as the book names it (東 in 上 is 董).
        self.book_rhyme = {k: c.most_common(1)[0][0] for k, c in rhyme_books.items()}
        # The position is the better witness where the book files an entry under a rhyme of another
        # Pingshui rhyme (small rhyme 209, 丘之切 under 之, is 溪開三C嚴入 by its position).
        self.refiled = 0
        for entries in self.by_char.values():
            for e in entries:
                usual = self.book_rhyme[(e["rhyme"], e["tone"])]
                if book_to_pingshui.get(e["book_rhyme"]) != book_to_pingshui.get(usual):
                    e["book_rhyme"] = usual
                    self.refiled += 1
        self.vowels, self.own_vowels = {}, {}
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

    def learn_vowels(self, readings):
        """What the readings Wu gives for each rhyme class sound like: the vowels of the readings of
        characters the book files under one rhyme class only (a character with entries in two classes,
        塗 in 模 and 麻, would lend one class the other's vowel), counted per rhyme, division and openness,
        and per character, so that a character's own readings never vouch for themselves."""
        counts = collections.defaultdict(collections.Counter)
        own = collections.defaultdict(collections.Counter)
        for char, tailo in readings:
            entries = self.by_char.get(char, ())
            keys = {vowel_key(e) for e in entries}
            if len(keys) != 1:
                continue
            _, final, tone = split_syllable(tailo)
            if not any(tone_fits(e, tone, True) and coda_fits(e, final, True) for e in entries):
                continue
            key, vowel = next(iter(keys)), nucleus(final)
            counts[key][vowel] += 1
            own[(char, key)][vowel] += 1
        self.vowels, self.own_vowels = counts, own

    def vowel_share(self, e, final, char):
        """How usual the reading's vowel is for the entry's rhyme class among other characters' readings
        (VOWEL_UNKNOWN where too few readings tell)."""
        key, vowel = vowel_key(e), nucleus(final)
        c = self.vowels.get(key)
        if not c:
            return VOWEL_UNKNOWN
        mine = self.own_vowels.get((char, key), collections.Counter())
        total = sum(c.values()) - sum(mine.values())
        if total < VOWEL_EVIDENCE:
            return VOWEL_UNKNOWN
        return (c[vowel] - mine[vowel]) / total

    def link(self, char, tailo, variants, literary, book_to_pingshui):
        """The entry that fits the reading. An entry fits when its tone category is the reading's and
        its coda is the reading's; a colloquial reading may drift (a glottal stop for any stop, one nasal
        for another, a nasalised vowel for a nasal), a literary or common one may not, and a vowel its
        rhyme class never has for other characters' readings excludes the entry for it. Of the fitting
        entries the one whose readings usually have the reading's vowel wins, then one the reading fits
        strictly (the tone its initial's voicing gives, the exact coda), then an entry the character
        heads (its main reading in the book), then the more usual vowel. Linked entries of
        equal rank with different Pingshui rhymes leave the reading unlinked."""
        _, final, tone = split_syllable(tailo)
        entries = self.entries(char, variants)
        seen, ranked = set(), []
        for order, e in enumerate(entries):
            if e["position"] in seen:  # entries of one position give the same facts
                continue
            if not tone_fits(e, tone, False) or not coda_fits(e, final, literary):
                continue
            seen.add(e["position"])
            share = self.vowel_share(e, final, char)
            if literary and share < VOWEL_RARE:
                continue
            strict = tone_fits(e, tone, True) and coda_fits(e, final, True)
            ranked.append(((share < VOWEL_USUAL, not strict, not e["head"], -share), order, strict, e))
        if not ranked:
            return None, "none" if entries else "nogy"
        ranked.sort(key=lambda x: (x[0], x[1]))
        best = ranked[0]
        rhyme_of = lambda e: book_to_pingshui.get(e["book_rhyme"], e["book_rhyme"])
        if any(x[0] == best[0] and rhyme_of(x[3]) != rhyme_of(best[3]) for x in ranked[1:]):
            return None, "ambiguous"
        return best[3], ("strict" if best[2] else "relaxed")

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

def is_kun(occurrences):
    """A 訓讀 reading: a native word written with the character, not the character's own sound."""
    return any("訓讀" in o["labels_before"].split("|") for o in occurrences)


def is_remark(occurrences):
    """A reading that stands only in Wu's remarks (after 按：), where he discusses or doubts readings."""
    return bool(occurrences) and all(o["in_note"] == "1" for o in occurrences)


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


class Sources:
    """The public sources, read once."""

    def __init__(self, data_dir):
        self.data_dir = data_dir
        self.readings = tsv(os.path.join(data_dir, "koktai", "koktai_readings.tsv"))
        ruby_path = os.path.join(data_dir, "koktai", "koktai_ruby_readings.tsv")
        self.ruby = tsv(ruby_path) if os.path.exists(ruby_path) else []
        self.senses = collections.defaultdict(list)
        for r in tsv(os.path.join(data_dir, "koktai", "koktai_char_senses.tsv")):
            self.senses[r["char"]].append(r["sense_text"])
        self.header_lines = collections.defaultdict(list)
        for h in tsv(os.path.join(data_dir, "koktai", "koktai_char_headers.tsv")):
            for ch in h["chars"]:
                self.header_lines[ch].append(h)
        self.itaigi = tsv(os.path.join(data_dir, "itaigi", "itaigi_char_readings.tsv"))
        self.to_zhuyin = TailoToZhuyin(tsv(os.path.join(data_dir, "preview", "tailo_zhuyin_map.tsv")))
        self.book_to_pingshui = pingshui_of_book(data_dir)
        self.gy = Guangyun(data_dir, self.book_to_pingshui)
        self.variants = load_variants(data_dir)
        self.wikisource = collections.defaultdict(list)
        for r in tsv(os.path.join(data_dir, "pingshui", "pingshui_wikisource_chars.tsv")):
            self.wikisource[r["char"]].append(r["pingshui_rhyme"])


class Stats:
    def __init__(self):
        self.links = collections.Counter()
        self.itaigi_added = 0
        self.not_syllables = []        # (char, reading, source) left out
        self.converted = []            # (char, POJ, Tâi-lô)
        self.remarks_kept = 0
        self.remarks_dropped = []      # (char, reading)
        self.ruby_chars = set()
        self.ruby_added = 0


def wu_readings(src, stats):
    """Wu's readings, one entry per (character, reading) with all its occurrences, typed by his labels:
    [char] -> [(tailo, occurrences, ptype, basis)]. Choices:
    - 訓讀 readings (a native word written with the character, 高 kuân) are kept as colloquial readings
      with the basis 訓讀; they are never linked to the rhyme books.
    - A reading that stands only in Wu's remarks is typed by the label the remark gives it; an unlabelled
      one is kept, typed 通, only when another source (iTaigi, the syllables of Wu's own examples) has
      the same reading. Either way its basis says remark.
    Also returns the readings Wu leaves out (another label than a reading type: 另音, 又音 …), which no
    other source brings back."""
    attested = {(r["char"], r["tailo"]) for r in src.itaigi} | {(r["char"], r["tailo"]) for r in src.ruby}
    groups = collections.OrderedDict()
    for r in src.readings:
        ch = r["char"]
        if len(ch) != 1 or r["conversion_flag"] in ("badletter", "empty", "nobody") or not r["tailo"]:
            continue
        tailo = as_tailo(r["tailo"])
        if tailo is None:
            stats.not_syllables.append((ch, r["tailo"], "吳"))
            continue
        groups.setdefault((ch, tailo), []).append(r)

    by_char = collections.OrderedDict()
    excluded = set()
    for (ch, tailo), occ in groups.items():
        if is_kun(occ):
            by_char.setdefault(ch, []).append((tailo, occ, "白", "訓讀"))
            continue
        ptype, basis = merge_type([occurrence_type(o) for o in occ])
        if is_remark(occ):
            if basis == "unlabeled" and (ch, tailo) not in attested:
                stats.remarks_dropped.append((ch, tailo))
                excluded.add((ch, tailo))
                continue
            if ptype:
                basis = "remark" if basis == "unlabeled" else "remark:" + basis
                stats.remarks_kept += 1
        if not ptype:
            excluded.add((ch, tailo))
            continue
        by_char.setdefault(ch, []).append((tailo, occ, ptype, basis))
    return by_char, excluded


def add_ruby_readings(src, by_char, excluded, stats):
    """Characters whose entries the public release lacks get the syllables Wu writes over them in his
    examples (koktai_ruby_readings.tsv), typed 通 as his unlabelled readings are, with the basis ruby."""
    totals = collections.Counter()
    for r in src.ruby:
        totals[r["char"]] += int(r["examples"] or 0)
    for r in src.ruby:
        ch, examples = r["char"], int(r["examples"] or 0)
        tailo = as_tailo(r["tailo"])
        if len(ch) != 1 or tailo is None:
            if len(ch) == 1:
                stats.not_syllables.append((ch, r["tailo"], "吳例"))
            continue
        if examples < RUBY_MIN_EXAMPLES or examples < RUBY_MIN_SHARE * totals[ch]:
            continue
        if (ch, tailo) in excluded or any(t == tailo for t, *_ in by_char.get(ch, ())):
            continue
        by_char.setdefault(ch, []).append((tailo, [], "通", "ruby"))
        stats.ruby_chars.add(ch)
        stats.ruby_added += 1


def add_itaigi_readings(src, by_char, excluded, stats):
    """Modern readings that only iTaigi has. Choice: only readings found in at least three of its words,
    so that a single loan word or a typing slip does not become a reading of the character; never one
    that Wu leaves out on purpose."""
    for r in src.itaigi:
        ch = r["char"]
        if len(ch) != 1 or int(r["aligned_word_count"] or 0) < ITAIGI_MIN_WORDS:
            continue
        tailo = as_tailo(r["tailo"])
        if tailo is None:
            stats.not_syllables.append((ch, r["tailo"], "iTaigi"))
            continue
        if tailo != r["tailo"]:
            stats.converted.append((ch, r["tailo"], tailo))
        if (ch, tailo) in excluded or any(t == tailo for t, *_ in by_char.get(ch, ())):
            continue
        by_char.setdefault(ch, []).append((tailo, [], "今", "itaigi"))
        stats.itaigi_added += 1


KUN_DESC = "訓讀：借此字書寫的本土詞音，不是此字的字音，不對應韻書。"


def make_row(src, notation, ch, tailo, occ, ptype, basis, stats):
    gy = src.gy
    kun = basis == "訓讀"
    literary = ptype in ("文", "通", "古")
    entry, link = (None, "kun") if kun else gy.link(ch, tailo, src.variants, literary, src.book_to_pingshui)
    stats.links[link] += 1
    ini, final, tone = split_syllable(tailo)
    printed = next((o["zhuyin_wu"] for o in occ if o["zhuyin_wu"]), "")
    spell_p = (wu_zhuyin(printed) if printed else "") or src.to_zhuyin(tailo)

    poem_rhyme = initial_class = hong = poem_rhyme2 = ""
    if entry:
        poem_rhyme = src.book_to_pingshui.get(entry["book_rhyme"], "")
        initial_class = INITIAL_CLASS.get(entry["initial"], "")
        hong = entry["division"]
        poem_rhyme2 = src.book_to_pingshui.get(gy.lower_speller_rhyme(entry["small_rhyme"]), "")
    elif not kun and (link == "nogy" or (link == "none" and not literary)):
        # The rhyme list alone, for a character the rhyme book lacks or a colloquial reading; never for a
        # literary reading the book's entries were weighed against and refused.
        fits = [p for p in src.wikisource.get(ch, ()) if p.startswith(TONE_CLASSES[tone])]
        if len(set(fits)) == 1 and not (literary and contradicts_rhyme(tailo, fits[0])):
            poem_rhyme = fits[0]

    initial_z = src.to_zhuyin.initial(ini, final)
    if ini == "h" and entry and entry["initial"] in ("幫", "滂", "並"):
        initial_z = "\uf6c4"  # h that stands for a labial of the rhyme books (h<p>)
    spell_p_han = notation.spell(tailo, poem_rhyme, initial_z, tone)

    labels = " ".join(f'{o["source"]}:{o["labels_before"] or "-"}' for o in occ)
    ptype_desc = ""
    if kun:
        ptype_desc = KUN_DESC
    elif ptype == "古":
        named = sorted({l for o in occ for l in o["labels_before"].split("|") if l})
        ptype_desc = "吳守禮《國臺對照活用辭典》" + "、".join(named)
        if entry:
            ptype_desc += "；《廣韻》" + entry["fanqie"]

    phone = []
    if entry:
        pos = entry
        phone.append(f'{pos["initial"]}母{"一二三四"[pos["division"] - 1]}等{pos["rhyme"]}韻{pos["tone"]}聲'
                     f'（{pos["position"]}），{initial_class}，{pos["fanqie"]}，{poem_rhyme}')
    elif poem_rhyme:
        phone.append(f"平水韻：{poem_rhyme}")
    for h in src.header_lines.get(ch, [])[:2]:
        if h["rhyme_and_notes"]:
            phone.append(plain(h["rhyme_and_notes"]))
        if h["taigan_line"]:
            phone.append("台甘：" + plain(h["taigan_line"]))
        if h["pumin_line"]:
            phone.append("普閩：" + plain(h["pumin_line"]))
    if basis != "label" and occ:
        phone.append(f"讀音類別依據：{basis}（{labels}）")
    elif basis == "ruby":
        phone.append("讀音依據：吳守禮辭典例句中此字的注音")
    desc = []
    if entry and entry["gloss"]:
        desc.append("《廣韻》" + entry["gloss"])
    desc.extend(plain(t) for t in src.senses.get(ch, []))

    return {
        "HanWord": ch, "HanSpell": tailo, "Ptype": ptype, "Spell_P": spell_p, "Spell_P_Han": spell_p_han,
        "Initial_C_type": initial_class, "PoemRhyme": poem_rhyme, "hong5se3": hong,
        "PoemRhyme2": poem_rhyme2, "PtypeDesc": ptype_desc, "Phone_desc": "\n".join(phone),
        "Desc": "\n".join(desc), "ptype_basis": basis, "link": link,
    }


def speller_tables(src, rows, log):
    """BaseWords: the reading of every fanqie speller that fits its position; BaseWordsPlus: the first
    literary or common reading of every other character."""
    gy, variants = src.gy, src.variants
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

    base_words = []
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
    return base_words, base_plus, speller_positions


def main(argv):
    data_dir, notation_path, out_path = argv[1:4]
    report_path = argv[argv.index("--report") + 1] if "--report" in argv else None
    log = []
    src = Sources(data_dir)
    notation = Notation(notation_path)
    stats = Stats()

    by_char, excluded = wu_readings(src, stats)
    add_ruby_readings(src, by_char, excluded, stats)
    add_itaigi_readings(src, by_char, excluded, stats)
    src.gy.learn_vowels([(ch, t) for ch, entries in by_char.items() for t, _, _, basis in entries if basis != "訓讀"])

    rows = []
    for ch, entries in by_char.items():
        entries.sort(key=lambda e: rank(e[1]) if e[1] else (True, True, 2 if e[3] == "itaigi" else 1))
        for tailo, occ, ptype, basis in entries:
            rows.append(make_row(src, notation, ch, tailo, occ, ptype, basis, stats))

    base_words, base_plus, speller_positions = speller_tables(src, rows, log)
    write_database(out_path, rows, base_words, base_plus)
    report = coverage_report(rows, base_words, base_plus, speller_positions, src.gy, stats, data_dir)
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


def coverage_report(rows, base_words, base_plus, speller_positions, gy, stats, data_dir):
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
        "links: " + ", ".join(f"{k} {v}" for k, v in stats.links.most_common()),
        f"rhyme-book entries refiled by their position: {gy.refiled}",
        f"文 readings whose coda contradicts their rhyme: "
        f"{sum(1 for r in rows if r['Ptype'] == '文' and contradicts_rhyme(r['HanSpell'], r['PoemRhyme']))}",
        f"readings that are not Taiwanese syllables in the dictionary: "
        f"{sum(1 for r in rows if not is_syllable(r['HanSpell']))}",
        f"訓讀 readings: {sum(1 for r in rows if r['ptype_basis'] == '訓讀')}, with a rhyme: "
        f"{sum(1 for r in rows if r['ptype_basis'] == '訓讀' and r['PoemRhyme'])}",
        f"remark readings kept: {stats.remarks_kept}, left out (unlabelled, no other source): {len(stats.remarks_dropped)}",
        f"characters with readings from Wu's examples (ruby): {len(stats.ruby_chars)} ({stats.ruby_added} readings)",
        f"modern readings from iTaigi: {stats.itaigi_added}",
        f"POJ spellings converted: {len(stats.converted)}: "
        + " ".join(f"{c} {a}->{b}" for c, a, b in stats.converted),
        f"left out, not Taiwanese syllables: {len(stats.not_syllables)}: "
        + " ".join(f"{c} {t} ({where})" for c, t, where in stats.not_syllables),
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
