#!/usr/bin/env python3
"""Writes the content that the road from launch to the title screen loads: the sprite sheets of the
start-up loading screen (property lists and blank atlas images of the right size), the armature
exports it and the logo play, and the two full-screen pictures; the frames, movements and pictures
the battle's HUD, skill slots and dialogs (result, pause, revive, plane chooser) show; the frames,
pictures and movements of the start page and the chapter chooser; and the battle's bullets as the
bullet table names them: a frame per sprite bullet, the movements of the two bullet armatures,
whose collider body is the box the shots collide with. Everything is generated here, so the files
are our own; run it again after changing a table below or the bullet table.

usage: road_content.py [CONTENT_DIR]   (default: content/ of this repository)
"""
import json
import os
import struct
import sys
import zlib

ATLAS_WIDTH = 512

# Sheets by name (without "plist"), each a list of (frame, width, height).
DIGITS = [str(d) for d in range(10)]
SHEETS = {
    "images/ui/firstshow.": [
        ("logo_txt1.png", 360, 120), ("logo_txt2.png", 300, 60),
        ("kaishi.png", 220, 80), ("bg1.png", 420, 300), ("bg11.png", 200, 72),
        ("bg112.png", 200, 72), ("bg12.png", 200, 72), ("bg2.png", 440, 110),
        ("bt.png", 84, 84), ("bt1.png", 84, 84), ("bt123.png", 84, 84), ("bt123_1.png", 84, 84),
        ("qd.png", 60, 60), ("lb.png", 60, 60), ("cj.png", 60, 60), ("sz2.png", 60, 60),
        ("shangc.png", 60, 60), ("bx.png", 60, 60), ("gaofen.png", 120, 40),
        ("fengjis.png", 120, 40), ("vip_icon.png", 64, 64), ("tips1.png", 30, 30),
        ("1.png", 40, 40), ("2.png", 40, 40),
    ],
    "images/ui/del_img.": [("del_bg.png", 64, 64)] +
                          [("del%d.png" % i, 32, 32) for i in range(1, 7)],
    "images/ui/war_img.": [("war_bar.png", 480, 60), ("prop_zs1_1.png", 32, 32),
                           ("prop_zs2_1.png", 32, 32), ("prop_zs3_1.png", 32, 32),
                           ("enemy_hp0.png", 64, 8), ("enemy_hp1.png", 64, 8),
                           ("war_key1.png", 40, 40), ("skill_box1.png", 84, 84),
                           ("skill_box1_1.png", 84, 84), ("skill_lock.png", 40, 48),
                           ("js1_1.png", 60, 160), ("js1_2.png", 60, 160)] +
                          [("boss_hp%d.png" % i, 400, 16) for i in range(6)] +
                          [("hurt%d_%d.png" % (s, d), 18 if s == 1 else 14, 24 if s == 1 else 18)
                           for s in (1, 2) for d in range(11)],
    # The HUD frame, its pause button and hit-point bar, the result's ribbon and captions, the
    # super skill's damage title and the plane chooser's selection frame and badges.
    "images/ui/warui100.": [("warui100_1.png", 120, 48), ("warui_bg1.png", 480, 90),
                            ("warui_bnt1.png", 64, 64), ("warui_bnt2.png", 64, 64),
                            ("warui_hp0.png", 200, 16), ("warui_hp1.png", 200, 16),
                            ("warui_lien1.png", 360, 64), ("warui_txt99.png", 160, 40)] +
                           [("warui_txt%d.png" % i, 90, 28) for i in range(1, 4)] +
                           [("pwar_icon1.png", 48, 24), ("pwar_icon2.png", 104, 104),
                            ("pwar_icon3.png", 48, 24)],
    "images/bg/bg100.": [("bg100_1.png", 480, 854)],
    "images/bg/bg101.": [("bg101_1.png", 480, 854), ("bg101_4.png", 240, 120)],
    "images/ui/war_js_img.": [("war_js_bg.png", 420, 520)],
    "animation/enemy/enemy_img.": [("enemy_s1.png", 64, 64), ("enemy_s2.png", 64, 64),
                                   ("ironball1.png", 48, 48), ("missile_e1.png", 24, 48),
                                   ("stone1.png", 56, 56), ("stone2.png", 56, 56)] +
                                  [("dmon1_%d.png" % i, 60, 60) for i in range(1, 4)],
    "images/ui/main_ui100.": [
        ("mui_bnt3_5.png", 200, 72), ("mui_bnt3_6.png", 200, 72),
        ("mui_bnt4_3.png", 200, 72), ("mui_bnt4_4.png", 200, 72),
        ("mui_txt3_1.png", 120, 36), ("mui_txt3_2.png", 120, 36),
        ("mui_txt4_3.png", 120, 36), ("mui_txt4_4.png", 120, 36),
        ("mui100_2_4.png", 160, 48), ("mui100_3.png", 160, 48), ("mui100_4.png", 160, 40),
        ("main_ui_id.png", 90, 30), ("main_ui_diamonds.png", 36, 36), ("mui1_box1.png", 96, 96),
        ("qg_bg2.png", 300, 60), ("stars_cj1.png", 24, 24), ("lbxz_1.png", 60, 30),
        ("lbxz_2.png", 60, 30), ("mui_line1.png", 400, 4), ("mui100_2.png", 160, 48),
        ("mui100_1.png", 220, 48), ("mui100_txt12.png", 120, 30), ("close1_1.png", 48, 48),
        ("close1_2.png", 48, 48), ("mui_bnt1_5.png", 200, 72), ("mui_bnt1_6.png", 200, 72),
        ("mui_txt30_1.png", 120, 36), ("mui_txt30_2.png", 120, 36), ("mui_txt40_1.png", 120, 36),
        ("mui_txt40_2.png", 120, 36), ("wui_txt2_3.png", 120, 36), ("wui_txt2_4.png", 120, 36),
        ("mui1_box2.png", 96, 96), ("lbicon_1.png", 40, 40), ("stars_eq.png", 20, 20),
        # The battle dialogs' boxes, buttons, titles and captions.
        ("mui1_box3.png", 96, 96), ("mui_bnt1_1.png", 200, 72), ("mui_bnt1_2.png", 200, 72),
        ("mui_bnt2_1.png", 160, 60), ("mui_bnt2_2.png", 160, 60), ("mui_txt1_11.png", 120, 36),
        ("mui_txt1_12.png", 120, 36), ("wui_til1_1.png", 200, 40), ("wui_til1_2.png", 200, 40),
    ] + [("wui_txt%s.png" % k, 120, 36) for k in ("1_1", "1_2", "20_1", "20_2", "2_5", "2_6",
                                                   "2_7", "2_8")] + [
        # The pack-offer dialog's frame, titles and plane art, the lottery page's frame, buttons
        # and highlight, the plane-pack hint's picture and the reward pop-up's title.
        ("mui100_txt8.png", 120, 30), ("mui100_4_1.png", 160, 48), ("mui100_2_1.png", 160, 48), ("mui100_3_1.png", 160, 48),
        ("mui100_1_1.png", 220, 48), ("mui_txt1_10.png", 120, 36), ("zsimg1.png", 24, 24),
        ("ca_psbg.png", 480, 300), ("fjji.png", 40, 24), ("planetype_2.png", 24, 24),
        ("mui100_3_4.png", 160, 48), ("mui100_txt7.png", 120, 30), ("mui_bnt2_5.png", 160, 60),
        ("mui_bnt2_6.png", 160, 60), ("zp_box1.png", 96, 96), ("mz1.png", 120, 160),
    ] + [("mui_txt2_%d.png" % k, 120, 36) for k in range(9, 13)] + [
        ("pack_title%d.png" % pack, 200, 40)
        for pack in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 17, 18, 19, 20, 21, 30)
    ] + [(name % plane, w, h) for name, w, h in (("ca_ps%d.png", 180, 240),
                                                  ("plane_%d.png", 120, 120))
         for plane in (101, 102, 103)],
    # The chapter chooser's planets and titles.
    "images/ui/gk_ui100.": [("gk_ui100_1.png", 96, 96)] +
                           [("gk_ui_xq%d.png" % c, 220, 220) for c in range(1, 9)] +
                           [("gk_txt%d.png" % c, 160, 40) for c in range(1, 9)],
    # The start page's bottom items, the chooser's buttons, the page's frames and panels.
    "images/ui/main_ui101.": [("fjfh%d_%d.png" % (b, s), 150, 80) for b in (20, 21, 24)
                              for s in (1, 2)] +
                             [("fjwenxi.png", 300, 120), ("fjbt.png", 85, 92),
                              ("ui_bg901.png", 60, 854), ("ui_bg900.png", 240, 90)] +
                             # The carousel's arrows and description panel.
                             [("fjbt1.png", 48, 84), ("fjbg.png", 460, 120), ("fjB.png", 20, 20),
                              ("plane_100.png", 160, 30), ("mui_txt2_3.png", 60, 20)] +
                             [("planedes_%d.png" % p, 300, 40) for p in (100, 101, 102, 103)],
    "images/ui/gd_ui100.": [("gd_ui100_1.png", 64, 64)],
    "animation/barrage_tx/pb_class_img.": [("pb_class_1.png", 16, 32), ("d4.png", 8, 8)],
    "images/ui/num1.": [("num2_%s.png" % d, 18, 26) for d in DIGITS] +
                       [("num3_%s.png" % d, 24, 34) for d in DIGITS] +
                       [("num4_%s.png" % d, 14, 20) for d in DIGITS + ["x", "="]] +
                       [("num5_%s.png" % d, 12, 16) for d in DIGITS + ["x"]],
    "images/ui/newshouye.": [("newshouye_1.png", 100, 100)],
    "images/ui/zjshengji.": [("fjqhdiban.png", 110, 110)] +
                            [("fjqhdiban_%d%d.png" % (k, k), 110, 110) for k in range(1, 6)] +
                            [("fjjv_%s.png" % d, 14, 20) for d in DIGITS] +
                            # The upgrade screen's rows, pips, captions and value digits.
                            [("fjjv.png", 40, 20), ("shengjifeij.png", 25, 20),
                             ("shengjifeij2.png", 25, 20), ("shengjifeiji11.png", 25, 20),
                             ("fjshengji.png", 120, 36), ("mui100_txt1.png", 160, 40),
                             ("mui101_2.png", 445, 90), ("mui_up_max1.png", 60, 30)] +
                            [("feijiupdes_%d.png" % k, 60, 20) for k in range(1, 6)] +
                            [("sjwnzi_%s.png" % d, 12, 20) for d in DIGITS],
}

# Armature exports: (path, frame rate, bounds (x, y, width, height), [(movement, frames, loop)]).
# The fighters' exports are written by player_content.py.
EXPORTS = [
    ("animation/ui/uieff/logo_ui.ExportJson", 60, (-200, -150, 400, 300),
     [("logo1_1", 90, False), ("logo1_2", 60, True), ("logo1_3", 60, True),
      ("logo1_99", 120, True)]),
    ("animation/ui/uieff/loading.ExportJson", 60, (-120, -60, 240, 120),
     [("load1_1", 30, False), ("load1_2", 20, False)]),
    ("animation/barrage_tx/bomb_tx_a.ExportJson", 60, (-120, -120, 240, 240),
     [("bomb%d" % i, 40, False) for i in range(1, 5)] + [("bomb10", 40, False)]),
    ("animation/barrage_tx/missile_a.ExportJson", 60, (-16, -32, 32, 64),
     [("anin1_1", 20, True), ("anin1_2", 20, True), ("anin1_3", 16, False)]),
    ("animation/barrage_tx/pb_class_b.ExportJson", 60, (-20, -20, 40, 40),
     [("d8_1_1", 12, True)], (-8, -14, 8, 14)),
    ("animation/ui/warning_boss.ExportJson", 60, (-240, -80, 480, 160),
     [("warning_boss", 120, False)]),
    ("animation/ui/prop_1.ExportJson", 60, (-30, -30, 60, 60),
     [("anin_%d" % i, 30, True) for i in range(1, 7)] + [("anin_88", 30, False)] +
     [("anin_20_%d" % i, 30, True) for i in range(1, 4)]),
    ("animation/ui/wareff/war_eff_a.ExportJson", 60, (-240, -240, 480, 480),
     [("weff2_1", 30, False), ("weff80_1", 40, False), ("weff80_2", 40, False),
      ("weff80_3", 40, False), ("weff99_1", 30, False), ("weff_fd1_1", 24, False),
      ("weff_fd1_2", 24, False), ("anin_2", 30, False), ("anin_3_1", 30, False),
      ("anin_3_2", 30, False), ("anin_3_3", 30, False), ("anin_3_3_1", 30, False),
      ("anin_3_4", 30, False), ("weff99_x", 60, True),
      ("anin_4_1", 30, False), ("anin_6_1", 30, False), ("jssh", 30, False),
      ("readygo", 90, False), ("win", 60, False)]),
    ("animation/ui/wareff/war_eff_b.ExportJson", 60, (-120, -120, 240, 240),
     [("anin_%d" % i, 30, False) for i in range(1, 5)]),
    ("animation/skill/skill_a.ExportJson", 60, (-240, -427, 480, 854),
     [("skill101_1", 90, False), ("skill101_2", 30, False)]),
    ("animation/ui/wareff/war_eff_c.ExportJson", 60, (-100, -100, 200, 200),
     [("wareff_c1", 180, False)]),
    ("animation/ui/main_ui_tx.ExportJson", 60, (-200, -200, 400, 400),
     [("main_ui_1", 60, True), ("main_ui_2_1", 30, False), ("main_ui_2_2", 60, True),
      ("main_ui_10_1", 30, False), ("main_ui_10_2", 60, True), ("main_ui_10_3", 30, False)]),
    ("animation/ui/gkeff/gk_ui100_eff.ExportJson", 60, (-60, -60, 120, 120),
     [("gk_xx1_1", 30, False), ("gk_xx1_2", 30, True)] +
     [("gk_xq%d" % i, 40, True) for i in range(1, 9)]),
    ("animation/ui/battle_map_ui.ExportJson", 60, (-240, -427, 480, 854),
     [("anin101_1", 60, True)]),
    ("animation/ui/uieff/gd_charge_ui.ExportJson", 60, (-200, -100, 400, 200),
     [("play", 60, True)] + [("ps%d_%d" % (plane, part), 40, part == 2)
                             for plane in (101, 102, 103) for part in (1, 2)]),
    # The player's laser opening and blast explosion play once; the bullet table adds the rest.
    ("animation/barrage_tx/pb_class_a.ExportJson", 60, (-20, -20, 40, 40),
     [("anin_1", 12, True), ("anin_2", 12, True), ("j200_1_1", 6, False),
      ("blast1_1", 20, False), ("blast1_2", 24, False)], (-8, -16, 8, 16)),
    # The body's overlay and the muzzle flashes the fighters' barrages name.
    ("animation/barrage_tx/barrage_tx_a.ExportJson", 60, (-40, -40, 80, 80),
     [("anin_100", 20, True), ("muzzle_a", 8, False), ("muzzle_b", 8, False),
      ("muzzle_l", 12, False)]),
    ("animation/ui/uieff/gd_ui_eff_a.ExportJson", 60, (-240, -100, 480, 200),
     [("gdui1_1", 40, True), ("gdui2_1", 30, False), ("gdui2_2", 40, True),
      ("gdui3_1", 30, False), ("gdui3_2", 40, True), ("gdui4_1", 30, False),
      ("gdui4_2", 40, True), ("gdui4_3", 40, True), ("gdui5_1", 40, True),
      ("gdui6_1", 30, False), ("gdui6_2", 40, True),
      ("gdui_up1_1", 30, False), ("gdui_up2_1", 30, False), ("pskey99_1", 40, True),
      ("pskey99_2", 40, True), ("topEFF", 60, True), ("bottomEFF", 60, True)]),
    ("animation/ui/uieff/guide.ExportJson", 60, (-60, -60, 120, 120),
     [("anin1_1", 30, True), ("anin1_2", 30, True), ("anin1_3", 30, True)]),
]

# Pictures by path; a ".png" is written as a PNG, the rest as JPEGs. Besides the two full-screen
# ones: the super skill's icon and the skill buttons' cover, the touch streak's texture, and the
# plane chooser's portraits with their cover.
PICTURES = {"images/ui/logo_bg.jpg": (480, 854), "images/ui/bg.jpg": (480, 854),
            "images/skill/999.jpg": (80, 80), "images/skill/box1_1.png": (80, 80),
            "images/ui/js1_0.png": (32, 32), "images/head/100_1.png": (80, 80)}
PICTURES.update({"images/head/p%d.jpg" % fid: (80, 80) for fid in range(100, 104)})
# The start page's two backdrops (the map one wider than the screen, as it drifts with the
# chapters) and its "+".
PICTURES.update({"images/ui/ui_bg900_1.jpg": (480, 854), "images/ui/ui_bg800_1.jpg": (1180, 854),
                 "images/ui/main_ui_add.png": (60, 60)})
# The lottery page's backdrop and the picture of the fifth skill.
PICTURES.update({"images/ui/zjgnbg.jpg": (480, 854), "images/skill/104.jpg": (80, 80)})


def png(width, height):
    """A valid, blank greyscale PNG of the size; only its header is ever read."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\x00" + b"\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def jpeg(width, height):
    """The markers of a baseline greyscale JPEG up to its frame header; enough for the size."""
    app0 = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    sof0 = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    return b"\xff\xd8" + app0 + sof0 + b"\xff\xd9"


def pack(frames):
    """Shelf packing in a fixed-width atlas; answers the rects and the atlas height."""
    x = y = shelf = 0
    rects = []
    for name, w, h in frames:
        if x + w > ATLAS_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        rects.append((name, x, y, w, h))
        x += w
        shelf = max(shelf, h)
    return rects, y + shelf


def plist(rects, texture):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
           "  <key>frames</key>", "  <dict>"]
    for name, x, y, w, h in rects:
        out += ["    <key>%s</key>" % name, "    <dict>",
                "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                "      <key>sourceSize</key><string>{%d,%d}</string>" % (w, h), "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>2</integer>",
            "    <key>textureFileName</key><string>%s</string>" % texture, "  </dict>", "</dict>",
            "</plist>", ""]
    return "\n".join(out)


def export(path, rate, bounds, movements, collider=None):
    """The export; a collider (x0, y0, x1, y1) gives the body bone that box as its one body."""
    rect = dict(zip(("x", "y", "width", "height"), bounds))
    body = {"name": "body"}
    if collider:
        x0, y0, x1, y1 = collider
        body["colliders"] = [[[x0, y0], [x1, y0], [x1, y1], [x0, y1]]]
    return json.dumps({
        "name": os.path.basename(path)[:-len(".ExportJson")],
        "frameRate": rate,
        "bounds": rect,
        "bones": [body],
        "movements": [{"name": n, "frames": f, "loop": loop} for n, f, loop in movements],
    }, indent=2) + "\n"


# The armatures of the bullet table's two armature kinds.
BULLET_ARMATURES = ("animation/barrage_tx/pb_class_a.ExportJson",
                    "animation/barrage_tx/pb_class_b.ExportJson")


def bullet_content(root, sheets, exports):
    """Adds the bullet table's shots: sprite bullets as frames of the bullet sheet (twice their
    half extents), armature bullets as movements of both bullet armatures, since one pool holds
    the shots of both kinds and a taken shot plays its new model on the armature it has: the
    flight (looping), "_1" and "_3" (looping) and the closing "_2" (once)."""
    with open(os.path.join(root, "json", "dic_bullet.json"), encoding="utf-8") as table:
        rows = json.load(table)
    sheet = sheets["animation/barrage_tx/pb_class_img."]
    by_path = {entry[0]: entry for entry in exports}
    for row in rows:
        w, h = (float(v) for v in row["wh"].split(";"))
        if row["btype"] == 1:
            frame = (row["img"] + ".png", max(1, int(2 * w)), max(1, int(2 * h)))
            if frame[0] not in [f[0] for f in sheet]:
                sheet.append(frame)
            continue
        for path in BULLET_ARMATURES:
            movements = by_path[path][3]
            for name, frames, loop in ((row["img"], 12, True), (row["img"] + "_1", 12, True),
                                       (row["img"] + "_2", 12, False),
                                       (row["img"] + "_3", 24, True)):
                if name not in [m[0] for m in movements]:
                    movements.append((name, frames, loop))


def write(root, relative, data):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    bullet_content(root, SHEETS, EXPORTS)
    for sheet, frames in SHEETS.items():
        rects, height = pack(frames)
        texture = os.path.basename(sheet) + "png"
        write(root, sheet + "plist", plist(rects, texture))
        write(root, sheet + "png", png(ATLAS_WIDTH, height))
    for entry in EXPORTS:
        write(root, entry[0], export(*entry))
    for path, (w, h) in PICTURES.items():
        write(root, path, png(w, h) if path.endswith(".png") else jpeg(w, h))


if __name__ == "__main__":
    main()
