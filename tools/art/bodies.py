"""The design of every hero, monster and summon body, by picture name."""

H = "humanoid"
SKIN = "#f0c8a0"

BODIES = {
    # heroes (face right)
    "hero_1": (H, dict(skin=SKIN, main="#8a8f9c", second="#5a4030", accent="#c89a40", armour="#b0b6c4", head="helmet",
                       headc="#9aa0ae", plume="#c03030", weapon="sword", offhand=None, cape="#8a2a2a", beard="#6a4028")),
    "hero_2": (H, dict(skin="#e8c0a0", main="#3a5a4a", second="#2a2a30", accent="#a07040", head="hood", headc="#2e4a3c",
                       weapon="dagger", offhand="dagger", hilt="#5a2a6a", cape="#2a3a34")),
    "hero_3": (H, dict(skin=SKIN, main="#c05a2a", second="#6a2a1a", accent="#f0c040", robe=True, head="hat",
                       headc="#a04020", weapon="staff", glow="#ffb040")),
    "hero_4": (H, dict(skin="#f4d4b8", main="#f0ecdc", second="#d8d0b8", accent="#e8b64a", robe=True, head="halo",
                       weapon="mace", metal="#f0d070", emblem="#e8b64a")),
    "hero_5": (H, dict(skin="#d8b898", main="#6a6258", second="#4a4238", accent="#8a7a5a", head="hood", headc="#5a5248",
                       weapon="lantern", offhand=None, cape="#3a342e")),
    "hero_6": (H, dict(skin="#d89070", main="#5a2a20", second="#3a2a26", accent="#ff7a30", head="hair", headc="#e04a20",
                       weapon="axe", metal="#f08040", beard="#e04a20", aura="#ff6020")),
    "hero_7": (H, dict(skin="#f0d0b0", main="#4a7a3a", second="#6a4a2a", accent="#c8e070", robe=True, head="hair",
                       headc="#8ab848", weapon="staff", glow="#b0f060", pointed_ears=True)),
    "hero_8": (H, dict(skin=SKIN, main="#6a8ab0", second="#3a4a6a", accent="#d0e8ff", armour="#c0d8f0", head="helmet",
                       headc="#9ab8d8", plume="#e8f4ff", weapon="sword", metal="#c8ecff", cape="#2a4a7a")),
    "hero_9": (H, dict(skin="#c8b8e0", main="#3a2a5a", second="#241a3a", accent="#b080ff", head="hood", headc="#2a1e44",
                       weapon="orb", glow="#c080ff", aura="#7a40c0", cape="#1a1230")),
    # chapter 1: the misty forest
    "mon_slime": ("slime", dict(main="#6ab04a", second="#3a7a2a", moss="#3e6a2a")),
    "mon_boar": ("quadruped", dict(head="boar", main="#7a5238", second="#a07a5a")),
    "mon_imp": (H, dict(skin="#8ab050", main="#4a6a2a", second="#3a4a20", accent="#c0a040", head="horns", headc="#e8dcc0",
                        weapon="staff", wood="#5a3a20", glow="#c0ff60", pointed_ears=True)),
    "mon_treant": ("treant", dict(main="#6a4a30", second="#3e6a34", accent="#c04a6a")),
    "mon_wolf": ("quadruped", dict(head="wolf", main="#8a8a90", second="#5a5a62", eyes="#ffd040")),
    "boss_stag": ("quadruped", dict(head="stag", main="#b0b8a8", second="#dce4d0", antler="#f0f4e8", eyes="#a0ffe0",
                                    aura="#c8f0e0")),
    "boss_toad": ("toad", dict(main="#5a7a3a", second="#c8c890", crown="#a08a40")),
    # chapter 2: the iron mine
    "mon_bats": ("bats", dict(main="#4a4050", wing="#2e2836", eyes="#ff5040")),
    "mon_beetle": ("beetle", dict(main="#4a5a6a", second="#3a4450", eyes="#ffb020")),
    "mon_miner": (H, dict(skin="#8a8a8a", main="#5a4a3a", second="#3a3430", accent="#f0a43c", head="helmet",
                          headc="#6a5a3a", weapon="pick", metal="#9a9aa4")),
    "mon_golem": ("golem", dict(main="#5a5660", second="#4a4650", core="#ff7a20")),
    "mon_overseer": (H, dict(skin="#d0a888", main="#4a3a2a", second="#2a2420", accent="#b08a40", head="mask",
                             headc="#3a3a40", weapon="whip", wood="#5a3a24", beard="#3a2a20")),
    "boss_wyrm": ("wyrm", dict(main="#6a6a74", second="#9a8a70", maw="#5a1a22", eyes="#ffb020")),
    "boss_oreheart": ("heart", dict(main="#b04030", second="#6a6a80", core="#ff9040")),
    # chapter 3: the ash capital
    "mon_skeleton": (H, dict(skin="#e0d8c4", main="#e0d8c4", second="#5a4a44", accent="#8a6a50", bones=True,
                             weapon="sword", metal="#a0a0a8", eyes="#ff8030")),
    "mon_embermage": (H, dict(skin="#c89078", main="#4a2a2a", second="#2a1a1a", accent="#ff7a30", robe=True, head="hood",
                              headc="#3a2222", weapon="orb", glow="#ff6a20")),
    "mon_hound": ("quadruped", dict(head="hound", main="#3a2a26", second="#5a3a30", eyes="#ff6020", flames="#ff6a20")),
    "mon_knight": (H, dict(skin="#c8a890", main="#5a4a4a", second="#3a2a2a", accent="#ff7a30", armour="#6a5a5a",
                           head="helmet", headc="#4a3a3a", plume="#ff6020", weapon="greatsword", metal="#d08060",
                           cape="#6a1a10")),
    "mon_priest": (H, dict(skin="#c8a890", main="#6a5a58", second="#3a2e2c", accent="#ffb040", robe=True, head="mask",
                           headc="#d8c8b0", weapon="book", hilt="#5a1a10", eyes="#ff7030")),
    "boss_queen": (H, dict(skin="#d8c0b8", main="#5a1a22", second="#2a1418", accent="#ffb040", robe=True, head="crown",
                           gem="#ff5030", weapon="scythe", metal="#f0d0a0", cape="#3a0a10", aura="#ff5020")),
    "boss_judge": (H, dict(skin="#c0a898", main="#3a3434", second="#241e1e", accent="#e8b64a", robe=True, head="mask",
                           headc="#8a8080", weapon="greatsword", metal="#ffb070", eyes="#ffd040", cape="#5a1010")),
    # chapter 4: the star-fallen peak
    "mon_wisp": ("wisp", dict(main="#8aa0ff", eyes="#ffffff")),
    "mon_stargolem": ("golem", dict(main="#3a3470", second="#4a4490", core="#c0a0ff", spikes="#a090e0")),
    "mon_winged": ("winged", dict(skin="#b8b0e8", main="#5a4aa0", second="#8a7ad8", accent="#f0e0ff", wing="#8a7ad8",
                                  headc="#e8e0ff", weapon="dagger", metal="#d8d0ff")),
    "mon_archon": (H, dict(skin="#a898d8", main="#2a2060", second="#1a1440", accent="#d0b0ff", robe=True, head="crown",
                           gem="#c080ff", weapon="staff", glow="#c080ff", ghost=True, eyes="#e0c0ff", aura="#6a40c0")),
    "mon_colossus": ("golem", dict(main="#b8a070", second="#a08a60", core="#fff0a0", eyes="#fff0a0", aura="#e0d0a0")),
    "boss_dragon": ("dragon", dict(main="#4a3a8a", second="#8a70e0", wing="#6a58c0", eyes="#ffe070", spine="#e0d0ff",
                                   aura="#8a70ff")),
    "boss_devourer": ("devourer", dict(main="#2a1a44", second="#4a2a6a", maw="#3a0a40", eyes="#ff60e0", aura="#8a40e0")),
    "boss_twin_dawn": (H, dict(skin="#fff0d0", main="#f0c060", second="#e0a040", accent="#fff8e0", robe=True, head="halo",
                               weapon="staff", glow="#fff0a0", ghost=True, eyes="#ffe080", aura="#ffd060")),
    "boss_twin_dusk": (H, dict(skin="#a0a0e0", main="#3a3a8a", second="#2a2a6a", accent="#c0c0ff", robe=True, head="halo",
                               weapon="scythe", metal="#c0c0ff", ghost=True, eyes="#a0c0ff", aura="#5050c0")),
    # summons (face the viewer's right, like the side that calls them)
    "summon_skeleton": (H, dict(skin="#d8d0bc", main="#d8d0bc", second="#4a4040", accent="#6a5a4a", bones=True,
                                weapon="dagger", metal="#a0a0a8", eyes="#80ff80")),
    "summon_fire": ("flame", dict(main="#ff6a20", core="#ffe070")),
    "summon_statue": ("statue", dict(main="#9a9a90", eyes="#80e0ff")),
}

# Monsters stand on the right of the board and face left.
def facing(name):
    return "right" if name.startswith(("hero_", "summon_")) else "left"


# Portrait windows that differ from their archetype's (antlers, a tall neck).
PORTRAIT = {"boss_stag": (160, 84, 66), "boss_wyrm": (128, 74, 50), "mon_bats": (90, 110, 66),
            "boss_oreheart": (100, 160, 60), "mon_winged": (102, 96, 48)}


# Where the portrait looks: (centre x, centre y, half size) of the head in the body box.
def portrait_window(design, name=""):
    if name in PORTRAIT:
        return PORTRAIT[name]
    kind = design[0]
    return {
        "humanoid": (102, 92, 44), "statue": (102, 92, 44), "winged": (102, 100, 56),
        "quadruped": (150, 120, 54), "slime": (100, 180, 58), "flame": (100, 170, 62), "wisp": (104, 130, 62),
        "toad": (110, 140, 66), "bats": (92, 120, 74), "beetle": (130, 176, 56), "treant": (100, 110, 60),
        "golem": (100, 100, 62), "wyrm": (124, 80, 58), "dragon": (150, 90, 60), "devourer": (100, 120, 78),
        "heart": (100, 150, 70),
    }[kind]
