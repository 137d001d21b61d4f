#!/usr/bin/env python3
"""The package manifests: written from a release's archives, and each fault of a manifest that a
package manager would trip over is caught by the check that packaging runs."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
VERSION = "1.5"
INSTALLER = "winget/Launchor.Launchor.installer.yaml"
LOCALE = "winget/Launchor.Launchor.locale.en-US.yaml"


def run(script, dist):
    return subprocess.run([sys.executable, os.path.join(SCRIPTS, script), dist, VERSION],
                          capture_output=True, text=True)


def make_release(dist, program="Launchor.exe"):
    names = []
    for arch in ("x64", "x86"):
        name = f"Launchor-{VERSION}-win-{arch}.zip"
        with zipfile.ZipFile(os.path.join(dist, name), "w") as archive:
            archive.writestr(program, "MZ " + arch)
            archive.writestr("README.txt", "Launchor")
        names.append(name)
    sums = subprocess.run(["sha256sum", *names], cwd=dist, capture_output=True, text=True, check=True)
    with open(os.path.join(dist, "SHA256SUMS"), "w") as out:
        out.write(sums.stdout)


def edit_text(dist, path, old, new):
    full = os.path.join(dist, path)
    with open(full, encoding="utf-8") as source:
        text = source.read()
    assert old in text, (path, old)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text.replace(old, new, 1))


def edit_scoop(dist, change):
    path = os.path.join(dist, "launchor.json")
    with open(path, encoding="utf-8") as source:
        manifest = json.load(source)
    change(manifest)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(manifest, out)


class Manifests(unittest.TestCase):
    def setUp(self):
        self.dist = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dist)
        make_release(self.dist)
        written = run("manifests.py", self.dist)
        self.assertEqual(written.returncode, 0, written.stderr)

    def test_the_written_manifests_pass_and_are_the_same_bytes_each_time(self):
        checked = run("check_manifests.py", self.dist)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        first = {}
        for folder, _, files in os.walk(self.dist):
            for name in files:
                with open(os.path.join(folder, name), "rb") as source:
                    first[os.path.join(folder, name)] = source.read()
        self.assertEqual(run("manifests.py", self.dist).returncode, 0)
        for path, content in first.items():
            with open(path, "rb") as source:
                self.assertEqual(source.read(), content, path)

    def test_an_archive_whose_hash_is_not_listed_writes_no_manifest(self):
        with zipfile.ZipFile(os.path.join(self.dist, f"Launchor-{VERSION}-win-x86.zip"), "a") as z:
            z.writestr("extra.txt", "changed after SHA256SUMS")
        written = run("manifests.py", self.dist)
        self.assertNotEqual(written.returncode, 0)
        self.assertIn("SHA256SUMS does not hold the hash", written.stderr)

    def test_each_fault_is_caught(self):
        def scoop_hash(m):
            m["architecture"]["32bit"]["hash"] = "0" * 64

        cases = [
            ("a Scoop hash that is not the archive's", lambda: edit_scoop(self.dist, scoop_hash),
             "hash of Launchor-1.5-win-x86.zip"),
            ("Scoop without a licence", lambda: edit_scoop(self.dist, lambda m: m.pop("license")),
             "license is missing"),
            ("Scoop that does not keep the keys",
             lambda: edit_scoop(self.dist, lambda m: m.update(persist=["Launchor.LNR"])),
             "persist does not keep"),
            ("Scoop that cannot update",
             lambda: edit_scoop(self.dist, lambda m: m.pop("autoupdate")), "autoupdate has no"),
            ("a WinGet hash of another archive",
             lambda: edit_text(self.dist, INSTALLER, "win-x64.zip", "win-x86.zip"),
             "the x64 url names"),
            ("a WinGet installer that is no zip",
             lambda: edit_text(self.dist, INSTALLER, 'InstallerType: "zip"', 'InstallerType: "exe"'),
             "is not a zip"),
            ("a WinGet address that is no web address",
             lambda: edit_text(self.dist, INSTALLER, "InstallerUrl: \"https", "InstallerUrl: \"ftp"),
             "InstallerUrl"),
            ("a WinGet locale without a publisher",
             lambda: edit_text(self.dist, LOCALE, "Publisher:", "Author:"), "Publisher is missing"),
            ("a WinGet identifier of one part",
             lambda: edit_text(self.dist, LOCALE, '"Launchor.Launchor"', '"Launchor"'),
             "PackageIdentifier"),
        ]
        for name, spoil, fault in cases:
            with self.subTest(name):
                self.setUp()
                spoil()
                checked = run("check_manifests.py", self.dist)
                self.assertEqual(checked.returncode, 1, name)
                self.assertIn(fault, checked.stderr, name)

    def test_archives_without_the_program_are_caught(self):
        for name in os.listdir(self.dist):
            if name.endswith(".zip"):
                os.remove(os.path.join(self.dist, name))
        make_release(self.dist, program="launchor-1.5.exe")
        self.assertEqual(run("manifests.py", self.dist).returncode, 0)
        checked = run("check_manifests.py", self.dist)
        self.assertEqual(checked.returncode, 1)
        self.assertIn("holds no Launchor.exe", checked.stderr)


if __name__ == "__main__":
    unittest.main()
