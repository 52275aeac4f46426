"""The palettes of the four regions, the UI and the rarities (docs/art.md)."""

REGIONS = {
    # sky top, sky bottom, far, near, ground, accent, fog
    1: dict(name="forest", sky=("#20363a", "#7fa89a"), far="#3f6a5a", mid="#2e5142", near="#1f3a2e",
            ground="#3b5a2c", accent="#b6d86a", fog="#cfe3d4", light="#eef7d8"),
    2: dict(name="mine", sky=("#121317", "#3a3440"), far="#4a4652", mid="#35323b", near="#24222a",
            ground="#4a3d34", accent="#f0a43c", fog="#8a7a6a", light="#ffd58a"),
    3: dict(name="ashcity", sky=("#1c1214", "#8a3a22"), far="#5a3a36", mid="#3d2828", near="#271a1b",
            ground="#3a2a26", accent="#ff7a30", fog="#c9a08a", light="#ffd9a0"),
    4: dict(name="starpeak", sky=("#0a0a24", "#4a3a8c"), far="#3c3478", mid="#2a2458", near="#1a1640",
            ground="#302a5a", accent="#b8a0ff", fog="#a8a0e0", light="#f4f0ff"),
}

UI = dict(panel="#2b2438", panel_light="#4a3f5c", parchment="#efe2c2", ink="#2a1e16", gold="#e8b64a",
          good="#5fd068", bad="#e0504a", text="#f5eedc")

# Rarity colours follow the weapon_rare and card_pic rows.
EQUIP_RARITY = {1: "#c8c8c8", 2: "#3cc8ff", 3: "#c050ff", 4: "#ffaf00"}
CARD_RARITY = {1: "#d8d8d8", 2: "#00c5ff", 3: "#ffaf00", 4: "#ff4040"}

# Element colours of icons and card art.
ELEMENT = {
    "physical": "#c0603a", "fire": "#ff6a1a", "ice": "#5cc8f0", "holy": "#f2c94c", "nature": "#5cb85c",
    "shadow": "#7a4ab8", "arcane": "#4a78e0", "earth": "#a07848", "storm": "#e8d040", "blood": "#c02838",
    "gold": "#e8b030", "neutral": "#8a8aa0", "poison": "#7ab838", "star": "#9a7cf0",
}
