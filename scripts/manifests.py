#!/usr/bin/env python3
"""Writes the package managers' manifests of a release beside its archives.

    manifests.py DIST VERSION

DIST holds Launchor-VERSION-win-x64.zip, Launchor-VERSION-win-x86.zip and SHA256SUMS. Written:
DIST/launchor.json, a Scoop manifest, and DIST/winget/, a WinGet manifest set (version, default
locale, installer). The hashes are the archives' own, checked against SHA256SUMS; what the
release says of itself comes from packaging/release.conf. The output depends on its inputs alone,
so two packagings of one commit write the same bytes.
"""
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG = os.path.join(HERE, "..", "packaging", "release.conf")
ARCHITECTURES = (("x64", "64bit"), ("x86", "32bit"))
# The files that hold the user's groups and keys: an update must keep them.
USER_FILES = ("Launchor.LNR", "Launchor.keys")
WINGET_SCHEMA = "1.9.0"


def read_config(path, version):
    settings = {}
    with open(path, encoding="utf-8") as config:
        for line in config:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, _, value = line.partition("=")
            settings[name.strip()] = value.strip().replace("$version", version)
            settings[name.strip() + " as written"] = value.strip()
    return settings


def archive_name(version, arch):
    return f"Launchor-{version}-win-{arch}.zip"


def archive_hashes(dist, version):
    listed = {}
    with open(os.path.join(dist, "SHA256SUMS"), encoding="ascii") as sums:
        for line in sums:
            digest, _, name = line.strip().partition("  ")
            listed[name] = digest
    hashes = {}
    for arch, _ in ARCHITECTURES:
        name = archive_name(version, arch)
        with open(os.path.join(dist, name), "rb") as archive:
            digest = hashlib.sha256(archive.read()).hexdigest()
        if listed.get(name) != digest:
            sys.exit(f"SHA256SUMS does not hold the hash of {name}")
        hashes[arch] = digest
    return hashes


def scoop_manifest(settings, version, hashes):
    releases = settings["releases"]
    # Scoop makes a folder of a persisted name that is not there yet: the files are made empty
    # first, so that a first install persists files. An empty tree file starts like none.
    make_files = [
        f'if (!(Test-Path "$persist_dir\\{name}")) {{ New-Item "$dir\\{name}" -ItemType File | Out-Null }}'
        for name in USER_FILES
    ]
    template = settings["releases as written"]
    return {
        "version": version,
        "description": settings["description"],
        "homepage": settings["homepage"],
        "license": settings["license"],
        "architecture": {
            scoop: {"url": f"{releases}/{archive_name(version, arch)}", "hash": hashes[arch]}
            for arch, scoop in ARCHITECTURES
        },
        "bin": "Launchor.exe",
        "shortcuts": [["Launchor.exe", settings["name"]]],
        "pre_install": make_files,
        "persist": list(USER_FILES),
        "checkver": {"url": settings["homepage"], "regex": r"Launchor-([\d.]+)-win-x64\.zip"},
        "autoupdate": {
            "architecture": {
                scoop: {"url": f"{template}/Launchor-$version-win-{arch}.zip"}
                for arch, scoop in ARCHITECTURES
            },
            "hash": {"url": f"{template}/SHA256SUMS"},
        },
    }


def yaml_text(pairs, indent=""):
    """The few YAML shapes the manifests use: scalars, lists of mappings, mappings."""
    lines = []
    for key, value in pairs:
        if isinstance(value, list):
            lines.append(f"{indent}{key}:")
            for item in value:
                first = True
                for line in yaml_text(item, indent + "  ").splitlines():
                    lines.append((indent + "- " + line[len(indent) + 2:]) if first else line)
                    first = False
        else:
            lines.append(f"{indent}{key}: {json.dumps(value) if isinstance(value, str) else str(value).lower()}")
    return "\n".join(lines) + "\n"


def winget_manifests(settings, version, hashes):
    identifier = settings["identifier"]
    common = [("PackageIdentifier", identifier), ("PackageVersion", version)]
    tail = lambda kind: [("ManifestType", kind), ("ManifestVersion", WINGET_SCHEMA)]
    installers = [
        [
            ("Architecture", arch),
            ("InstallerUrl", f"{settings['releases']}/{archive_name(version, arch)}"),
            ("InstallerSha256", hashes[arch].upper()),
        ]
        for arch, _ in ARCHITECTURES
    ]
    installer = common + [
        ("InstallerType", "zip"),
        ("NestedInstallerType", "portable"),
        ("NestedInstallerFiles", [[("RelativeFilePath", "Launchor.exe"),
                                   ("PortableCommandAlias", settings["alias"])]]),
        # Launchor keeps the groups beside itself: it runs from its own folder, put on PATH,
        # not through a link in another folder.
        ("ArchiveBinariesDependOnPath", True),
        ("Installers", installers),
    ] + tail("installer")
    locale = common + [
        ("PackageLocale", "en-US"),
        ("Publisher", settings["publisher"]),
        ("PackageName", settings["name"]),
        ("PackageUrl", settings["homepage"]),
        ("License", settings["license"]),
        ("ShortDescription", settings["description"]),
    ] + tail("defaultLocale")
    version_manifest = common + [("DefaultLocale", "en-US")] + tail("version")
    schema = "# yaml-language-server: $schema=https://aka.ms/winget-manifest.{}.{}.schema.json\n"
    return {
        f"{identifier}.yaml": schema.format("version", WINGET_SCHEMA) + yaml_text(version_manifest),
        f"{identifier}.installer.yaml": schema.format("installer", WINGET_SCHEMA) + yaml_text(installer),
        f"{identifier}.locale.en-US.yaml": schema.format("defaultLocale", WINGET_SCHEMA) + yaml_text(locale),
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dist, version = sys.argv[1], sys.argv[2]
    settings = read_config(os.environ.get("LAUNCHOR_RELEASE_CONF", CONFIG), version)
    hashes = archive_hashes(dist, version)
    with open(os.path.join(dist, "launchor.json"), "w", encoding="utf-8", newline="\n") as out:
        json.dump(scoop_manifest(settings, version, hashes), out, indent=4)
        out.write("\n")
    winget = os.path.join(dist, "winget")
    os.makedirs(winget, exist_ok=True)
    for name, text in winget_manifests(settings, version, hashes).items():
        with open(os.path.join(winget, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)


if __name__ == "__main__":
    main()
