#!/usr/bin/python3
"""Writes what a release server publishes, and the release information an installation comes with.

    make_release.py server OUT --install DIR --key PRIVATE.pem --base-url URL --pages DIR --images FILE...
                    [--sys-version V] [--db-version V] [--release-id ID] [--pages-id N] [--notes TEXT]
    make_release.py installation DIR --pages DIR --images FILE... [--sys-version V] [--db-version V]
                    [--release-id ID] [--pages-id N]

`server` writes OUT/TelvoraSystem_Release/last_release_XML/ (LastVersion.xml, information.xml, HTML.zip,
HTML_images.zip) and OUT/TelvoraSystem_Release/<release-id>/ with Telvora_sys_upgrade.zip and
Telvora_db_upgrade.zip taken from the installed tree DIR, each signed by tools/sign_package.sh (.sig
beside it). Any static web server that announces sizes can serve OUT (python3 -m http.server does).
`installation` writes into an installation directory the files that say which release it is:
installedXML/CurrentVersion.xml and information.xml, last_release_XML/LastVersion.xml, ReleaseNote.txt,
and the resource pages with their pictures (last_release_XML/*.html, HAN_images/).
Debian's python3, standard library only.
"""

import argparse
import os
import shutil
import subprocess
import sys
import zipfile
from xml.sax.saxutils import escape

PROGRAMS = ["Telvora", "Telvora_Spell", "Telvora_Start", "telvora-cli"]
# Top-level files a program package brings besides the programs (never the settings: a package must
# not reset the user's release server or dictionary password).
PROGRAM_FILES = ["TSU.ttf", "TSU-LICENSE.txt"]
HERE = os.path.dirname(os.path.abspath(__file__))


def release_xml(release_id, sys_version, db_version, sys_url, db_url, notes):
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TelvoraRelease>\n"
            f"  <release id=\"{escape(release_id)}\">\n"
            f"    <sys_version>{escape(sys_version)}</sys_version>\n"
            f"    <sys_download_url>{escape(sys_url)}</sys_download_url>\n"
            f"    <sys_notes>{escape(notes)}</sys_notes>\n"
            f"    <db_version>{escape(db_version)}</db_version>\n"
            f"    <db_download_url>{escape(db_url)}</db_download_url>\n"
            f"    <db_notes>{escape(notes)}</db_notes>\n"
            "  </release>\n</TelvoraRelease>\n")


def information_xml(pages_id):
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TelvoraInformation>\n  <info>\n"
            f"    <HTML_release_id>{escape(pages_id)}</HTML_release_id>\n"
            f"    <HTML_images_release_id>{escape(pages_id)}</HTML_images_release_id>\n"
            "  </info>\n</TelvoraInformation>\n")


def release_note(a):
    return f"\ufeffTelvora {a.sys_version}（字典 {a.db_version}）\n{a.notes}\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def pack(path, files):
    """files: [(path on disk, name in the archive)]. Programs keep their execute bits."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for source, name in files:
            info = zipfile.ZipInfo.from_file(source, name)
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(source, "rb") as f:
                z.writestr(info, f.read())


def page_files(pages, a, scratch):
    """The pages and their style sheet, with the release's versions filled in ({{sys_version}},
    {{db_version}}, {{release_id}})."""
    out = []
    for n in sorted(os.listdir(pages)):
        if not n.endswith((".html", ".css")):
            continue
        with open(os.path.join(pages, n), encoding="utf-8") as f:
            text = f.read()
        for key, value in (("sys_version", a.sys_version), ("db_version", a.db_version), ("release_id", a.release_id)):
            text = text.replace("{{" + key + "}}", escape(value))
        write(os.path.join(scratch, n), text)
        out.append((os.path.join(scratch, n), n))
    return out


def image_files(images):
    return [(p, os.path.basename(p)) for p in images]


def server(a):
    root = os.path.join(a.out, "TelvoraSystem_Release")
    info_dir = os.path.join(root, "last_release_XML")
    release_dir = os.path.join(root, a.release_id)
    base = a.base_url if a.base_url.endswith("/") else a.base_url + "/"
    sys_zip = os.path.join(release_dir, "Telvora_sys_upgrade.zip")
    db_zip = os.path.join(release_dir, "Telvora_db_upgrade.zip")
    notes = os.path.join(release_dir, "ReleaseNote.txt")
    write(notes, release_note(a))
    pack(sys_zip, [(os.path.join(a.install, n), n) for n in PROGRAMS + PROGRAM_FILES
                   if os.path.exists(os.path.join(a.install, n))] + [(notes, "ReleaseNote.txt")])
    pack(db_zip, [(os.path.join(a.install, "TelvoraDatabase.accdb"), "TelvoraDatabase.accdb")])
    subprocess.run(["bash", os.path.join(HERE, "sign_package.sh"), a.key, sys_zip, db_zip], check=True,
                   stdout=subprocess.DEVNULL)
    url = f"{base}TelvoraSystem_Release/{a.release_id}/"
    write(os.path.join(info_dir, "LastVersion.xml"),
          release_xml(a.release_id, a.sys_version, a.db_version, url + "Telvora_sys_upgrade.zip",
                      url + "Telvora_db_upgrade.zip", a.notes))
    write(os.path.join(info_dir, "information.xml"), information_xml(a.pages_id))
    pack(os.path.join(info_dir, "HTML.zip"), page_files(a.pages, a, os.path.join(release_dir, "pages")))
    pack(os.path.join(info_dir, "HTML_images.zip"), image_files(a.images))
    print(f"release {a.release_id} (sys {a.sys_version}, db {a.db_version}) in {root}")


def installation(a):
    d = a.out
    write(os.path.join(d, "installedXML", "CurrentVersion.xml"),
          release_xml(a.release_id, a.sys_version, a.db_version, "無更新", "無更新", a.notes))
    write(os.path.join(d, "last_release_XML", "LastVersion.xml"),
          release_xml(a.release_id, a.sys_version, a.db_version, "無更新", "無更新", a.notes))
    write(os.path.join(d, "installedXML", "information.xml"), information_xml(a.pages_id))
    write(os.path.join(d, "ReleaseNote.txt"), release_note(a))
    page_files(a.pages, a, os.path.join(d, "last_release_XML"))
    os.makedirs(os.path.join(d, "HAN_images"), exist_ok=True)
    for source, name in image_files(a.images):
        shutil.copyfile(source, os.path.join(d, "HAN_images", name))


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("mode", choices=["server", "installation"])
    p.add_argument("out")
    p.add_argument("--install")
    p.add_argument("--key")
    p.add_argument("--base-url", default="http://127.0.0.1:8000/")
    p.add_argument("--pages", required=True)
    p.add_argument("--images", nargs="*", default=[])
    p.add_argument("--sys-version", default="0.1")
    p.add_argument("--db-version", default="1")
    p.add_argument("--release-id", default="0.1-1")
    p.add_argument("--pages-id", default="1")
    p.add_argument("--notes", default="Telvora 讀音字典、文章轉拼音、切音輔助與注音圖檔編輯。")
    a = p.parse_args(argv[1:])
    if a.mode == "server":
        if not a.install or not a.key:
            p.error("server needs --install and --key")
        server(a)
    else:
        installation(a)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
