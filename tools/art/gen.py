#!/usr/bin/env python3
"""Writes the SVG source of every picture the tables and templates name, and
the particle templates of every effect name, under assets/.

    tools/art/gen.py [--assets DIR]

SVGs go to assets/art/<folder>/<name>.svg (folder "Image" or "Ui"); sources of
names nothing uses any more are removed. tools/art/render turns them into PNGs."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import names  # noqa: E402
import paint  # noqa: E402
import particles  # noqa: E402


def pictures(assets):
    pics = names.all_pictures(assets)
    for name in list(pics):
        if name in particles.FX_SHAPES:
            pics[name] = ("fx", {"shape": particles.FX_SHAPES[name]})
    return pics


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    args = ap.parse_args()
    assets = os.path.normpath(args.assets)
    made = particles.write(assets)
    for n in made:
        print("template", n)
    pics = pictures(assets)
    art = os.path.join(assets, "art")
    wanted = set()
    unknown = []
    for name, (kind, info) in sorted(pics.items()):
        if kind == "template":
            unknown.append(name)
        svg = paint.PAINTERS[kind](name.split("/", 1)[1], info)
        path = os.path.join(art, name + ".svg")
        wanted.add(os.path.normpath(path))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = str(svg)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for root, _, files in os.walk(art):
        for f in files:
            p = os.path.normpath(os.path.join(root, f))
            if f.endswith(".svg") and p not in wanted:
                os.remove(p)
                print("removed", os.path.relpath(p, assets))
    for name in unknown:
        print("generic picture for", name)
    print("%d pictures" % len(pics))


if __name__ == "__main__":
    main()
