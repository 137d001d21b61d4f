#!/usr/bin/env python3
"""Checks the package managers' manifests of a release against what their formats require.

    check_manifests.py DIST VERSION

Scoop (its "App Manifests" page): version, description, homepage, license, a url and a hash for
each architecture, bin, and here also persist of the user's files, checkver and autoupdate.
WinGet (its 1.9.0 schemas): the required fields of the version, default locale and installer
manifests with their patterns. Every url names an archive of DIST and every hash is that archive's
SHA-256; the program the manifests start is in the archives. Exits 1 with each fault on a line.
"""
import hashlib
import json
import os
import re
import sys
import zipfile

import yaml

ARCHITECTURES = {"x64": "64bit", "x86": "32bit"}
USER_FILES = {"Launchor.LNR", "Launchor.keys"}
PACKAGE_ID = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
VERSION = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]+$')
LOCALE = re.compile(r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$")
URL = re.compile(r"^[Hh][Tt][Tt][Pp][Ss]?://.+$")
SHA256 = re.compile(r"^[A-Fa-f0-9]{64}$")
SCHEMA_VERSION = re.compile(r"^\d{1,5}\.\d{1,5}\.\d{1,5}$")


class Check:
    def __init__(self, dist, version):
        self.dist, self.version, self.faults = dist, version, []
        self.archives = {}
        for arch in ARCHITECTURES:
            name = f"Launchor-{version}-win-{arch}.zip"
            with open(os.path.join(dist, name), "rb") as archive:
                self.archives[name] = hashlib.sha256(archive.read()).hexdigest()

    def fault(self, where, text):
        self.faults.append(f"{where}: {text}")

    def text(self, where, manifest, key, pattern=None, longest=None):
        value = manifest.get(key)
        if not isinstance(value, str) or not value:
            self.fault(where, f"{key} is missing")
        elif pattern is not None and not pattern.match(value):
            self.fault(where, f"{key} {value!r} is not of its form")
        elif longest is not None and len(value) > longest:
            self.fault(where, f"{key} is longer than {longest}")
        return value if isinstance(value, str) else ""

    def download(self, where, url, digest, arch):
        name = url.rsplit("/", 1)[-1]
        if name != f"Launchor-{self.version}-win-{arch}.zip":
            self.fault(where, f"the {arch} url names {name}")
        elif self.archives[name] != str(digest).lower():
            self.fault(where, f"the hash of {name} is not its SHA-256")

    def scoop(self):
        where = "launchor.json"
        with open(os.path.join(self.dist, where), encoding="utf-8") as source:
            manifest = json.load(source)
        if manifest.get("version") != self.version:
            self.fault(where, f"version is not {self.version}")
        for key in ("description", "homepage", "license"):
            self.text(where, manifest, key)
        architectures = manifest.get("architecture", {})
        for arch, scoop in ARCHITECTURES.items():
            entry = architectures.get(scoop)
            if not entry or "url" not in entry or "hash" not in entry:
                self.fault(where, f"architecture {scoop} has no url and hash")
                continue
            self.download(where, entry["url"], entry["hash"], arch)
        if manifest.get("bin") != "Launchor.exe":
            self.fault(where, "bin is not Launchor.exe")
        if set(manifest.get("persist", [])) != USER_FILES:
            self.fault(where, "persist does not keep the groups and the keys")
        if not manifest.get("checkver"):
            self.fault(where, "checkver is missing")
        update = manifest.get("autoupdate", {}).get("architecture", {})
        for arch, scoop in ARCHITECTURES.items():
            if "$version" not in update.get(scoop, {}).get("url", ""):
                self.fault(where, f"autoupdate has no $version url for {scoop}")

    def winget_manifest(self, name, kind, required):
        where = f"winget/{name}"
        try:
            with open(os.path.join(self.dist, "winget", name), encoding="utf-8") as source:
                manifest = yaml.safe_load(source)
        except OSError:
            self.fault(where, "is missing")
            return {}
        self.text(where, manifest, "PackageIdentifier", PACKAGE_ID, 128)
        if manifest.get("PackageVersion") != self.version:
            self.fault(where, f"PackageVersion is not {self.version}")
        if manifest.get("ManifestType") != kind:
            self.fault(where, f"ManifestType is not {kind}")
        self.text(where, manifest, "ManifestVersion", SCHEMA_VERSION)
        for key, pattern in required.items():
            self.text(where, manifest, key, pattern)
        return manifest

    def winget(self):
        identifier = "Launchor.Launchor"
        self.winget_manifest(f"{identifier}.yaml", "version", {"DefaultLocale": LOCALE})
        self.winget_manifest(
            f"{identifier}.locale.en-US.yaml", "defaultLocale",
            {"PackageLocale": LOCALE, "Publisher": None, "PackageName": None, "License": None,
             "ShortDescription": None})
        where = f"winget/{identifier}.installer.yaml"
        installer = self.winget_manifest(f"{identifier}.installer.yaml", "installer", {})
        installers = installer.get("Installers") or []
        seen = set()
        for entry in installers:
            arch = entry.get("Architecture")
            if arch not in ARCHITECTURES:
                self.fault(where, f"Architecture {arch!r} is not one of Launchor's")
                continue
            seen.add(arch)
            url = self.text(where, entry, "InstallerUrl", URL)
            digest = self.text(where, entry, "InstallerSha256", SHA256)
            self.download(where, url, digest, arch)
            if entry.get("InstallerType", installer.get("InstallerType")) != "zip":
                self.fault(where, f"the {arch} installer is not a zip")
            if entry.get("NestedInstallerType", installer.get("NestedInstallerType")) != "portable":
                self.fault(where, f"the {arch} installer does not hold a portable program")
        if seen != set(ARCHITECTURES):
            self.fault(where, "an installer of each architecture is missing")
        files = installer.get("NestedInstallerFiles") or []
        for nested in files:
            path = nested.get("RelativeFilePath", "")
            for name in self.archives:
                with zipfile.ZipFile(os.path.join(self.dist, name)) as archive:
                    if path not in archive.namelist():
                        self.fault(where, f"{name} holds no {path}")
            alias = nested.get("PortableCommandAlias")
            if not isinstance(alias, str) or not 1 <= len(alias) <= 40:
                self.fault(where, "PortableCommandAlias is missing or longer than 40")
        if not files:
            self.fault(where, "NestedInstallerFiles is missing")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    check = Check(sys.argv[1], sys.argv[2])
    check.scoop()
    check.winget()
    for fault in check.faults:
        print(fault, file=sys.stderr)
    if check.faults:
        sys.exit(1)
    print("manifests: Scoop and WinGet, hashes of both archives")


if __name__ == "__main__":
    main()
