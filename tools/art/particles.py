"""Particle templates for every effect name of the animation tables."""
import json
import os

import names

# name -> emitter fields; colours are RGBA text as the templates write them.
EFFECTS = {
    "cast": dict(count=24, lifetime=0.6, speed=1.6, startSize=0.35, endSize=0.1, radius=0.3, gravity=[0, 1.5],
                 startColor="#9AD0FFFF", endColor="#5A70FF00", sprite="Image/fx_spark"),
    "fire": dict(count=10, rate=24, duration=1, loop=True, lifetime=0.7, speed=0.5, startSize=0.45, endSize=0.15,
                 radius=0.35, gravity=[0, 2.2], startColor="#FFC040FF", endColor="#FF301000", sprite="Image/fx_flame"),
    "heal": dict(count=18, rate=10, duration=0.8, lifetime=1.0, speed=0.4, startSize=0.3, endSize=0.12, radius=0.6,
                 gravity=[0, 1.6], startColor="#90FFA0FF", endColor="#40D06000", sprite="Image/fx_cross"),
    "hit": dict(count=16, lifetime=0.35, speed=3.2, startSize=0.3, endSize=0.05, radius=0.1,
                startColor="#FFF0C0FF", endColor="#FF804000", sprite="Image/fx_spark"),
    "magic": dict(count=22, lifetime=0.5, speed=2.4, startSize=0.35, endSize=0.05, radius=0.15,
                  startColor="#E0A0FFFF", endColor="#7040FF00", sprite="Image/fx_star"),
    "shield": dict(count=1, rate=3, duration=1, loop=True, lifetime=1.0, speed=0, startSize=2.2, endSize=2.5,
                   startColor="#80D0FF90", endColor="#80D0FF00", sprite="Image/fx_ring"),
    "stun": dict(count=3, rate=4, duration=1, loop=True, lifetime=0.8, speed=0.6, startSize=0.3, endSize=0.25,
                 radius=0.4, startColor="#FFE070FF", endColor="#FFE07000", sprite="Image/fx_star"),
    "summon": dict(count=40, lifetime=0.9, speed=1.2, startSize=0.5, endSize=0.1, radius=0.8, gravity=[0, 1.0],
                   startColor="#C0A0FFFF", endColor="#40208000", sprite="Image/fx_glow"),
    # Projectiles: a bright core that keeps glowing while it flies.
    "fireball": dict(count=8, rate=40, duration=1, loop=True, lifetime=0.3, speed=0.5, startSize=0.7, endSize=0.2,
                     radius=0.1, startColor="#FFD060FF", endColor="#FF401000", sprite="Image/fx_flame"),
    "frostbolt": dict(count=8, rate=40, duration=1, loop=True, lifetime=0.3, speed=0.4, startSize=0.6, endSize=0.15,
                      radius=0.08, startColor="#D8F4FFFF", endColor="#5CC8F000", sprite="Image/fx_star"),
    "shadowbolt": dict(count=8, rate=40, duration=1, loop=True, lifetime=0.35, speed=0.4, startSize=0.7,
                       endSize=0.2, radius=0.1, startColor="#C090FFFF", endColor="#40108000", sprite="Image/fx_glow"),
    "meteor": dict(count=10, rate=50, duration=1, loop=True, lifetime=0.35, speed=0.6, startSize=1.0, endSize=0.3,
                   radius=0.15, startColor="#FFB040FF", endColor="#C0301000", sprite="Image/fx_flame"),
    "orb": dict(count=6, rate=36, duration=1, loop=True, lifetime=0.3, speed=0.3, startSize=0.55, endSize=0.15,
                radius=0.05, startColor="#A0C0FFFF", endColor="#4A78E000", sprite="Image/fx_glow"),
    "wave": dict(count=14, rate=60, duration=1, loop=True, lifetime=0.3, speed=0.8, startSize=0.6, endSize=0.2,
                 radius=0.3, gravity=[0, 2.0], startColor="#E0C080FF", endColor="#A0784800", sprite="Image/fx_spark"),
}

LINES = {
    "line_chain": dict(startWidth=0.3, endWidth=0.2, startColor="#C0E0FFFF", endColor="#6080FFFF", texture="Image/fx_beam"),
}

FX_SHAPES = {"Image/fx_glow": "glow", "Image/fx_spark": "spark", "Image/fx_star": "star", "Image/fx_flame": "flame",
             "Image/fx_ring": "ring", "Image/fx_cross": "cross", "Image/fx_beam": "beam"}


def effect_names(assets):
    out = []
    for rel, root in (("animator/partical_config.json", False), ("animator/line_config.json", True)):
        for r in names.rows(assets, rel):
            n = r.get("Name", "")
            if n.startswith("Partical/"):
                out.append((n, root))
    for r in names.rows(assets, "animator/texiao_config.json"):
        n = r.get("Path", "")
        if n.startswith("Partical/"):
            out.append((n, False))
    return sorted(set(out))


def template(name, is_line):
    key = name.split("/", 1)[1]
    if is_line or key.startswith("line"):
        fields = dict(LINES.get(key, LINES["line_chain"]))
        comp = dict(type="LineRenderer", positions=[[0, 0, 0], [1, 0, 0]], sortingOrder=20, **fields)
    else:
        fields = dict(EFFECTS.get(key, EFFECTS["magic"]))
        comp = dict(type="ParticleEmitter", sortingOrder=20, **fields)
    return {"components": [comp]}


def write(assets):
    """Writes the templates that are missing; keeps hand-made ones. Returns the names written."""
    written = []
    for name, is_line in effect_names(assets):
        path = os.path.join(assets, "Resources", "Profabs", name + ".json")
        if os.path.exists(path):
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(template(name, is_line), f, ensure_ascii=False, indent=1)
            f.write("\n")
        written.append(name)
    return written
