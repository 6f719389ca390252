#!/usr/bin/env python3
"""Writes the campaign's end-to-end script (tests/scripts/campaign.txt) from the design data.

A fresh save plays the tutorial stage from the title, then every story stage on EASY in chapter
order, reached from the hub as a player reaches it: the chapter list, the chapter's tile, the
stage's tile, EASY and play. Each area is fought with steady taps (auto-aim picks the target),
the burst tried every few seconds and a step back now and then, for as long as its enemies are
expected to last at the stage's level, with a walk on after it that breaks or rounds a box or
an obstacle on the way; screens and log lines (the stage's load, a boss's intro, the victory
panel) are waited for, never bare times. No tap lands where the game-over screen offers its
revive. The player waits for energy when a play would run it out, buys each klonder whose stage
is cleared once the stage rewards have paid its tokens, and spends the starting klonder's tokens
on level-ups between chapters.

  usage: gen_campaign_script.py [--data DIR] [--out FILE]   write the script
         gen_campaign_script.py --check [--data DIR] [--out FILE]
                                  exit 1 when FILE is not what the data writes today
"""
import argparse
import glob
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Fight taps land on the open screen above the move stick, clear of every button the game-over
# and victory screens show: a revive is never taken by a stray tap.
TAP = "tap 540 1150"
TAP_GAP = 0.35
# The HUD's burst button (the default hand puts it bottom right), tried every few seconds after
# a short pause in the taps: the game refuses the burst, for free, while an attack plays or while
# its gauge is not full.
BURST_TAP = "tap 880 260"
BURST_EVERY = 10  # of every ten taps' time: eight attacks, a pause, the burst
WALK_RIGHT = "drag 540 960 900 960"  # the move stick, held to the right
WALK_LEFT = "drag 540 960 180 960"
STEP_EVERY = 30  # a step back every ten seconds of taps
STEP_SECONDS = 0.3
WALK_UP_RIGHT = "drag 540 960 900 1320"
WALK_DOWN_RIGHT = "drag 540 960 900 600"
BLOCKING_PROPS = ("BOX", "OBSTACLE")
BOX_TAP_SECONDS = 2.0
ROUND_SECONDS = 0.6  # a diagonal's rise: past a box's half height
RUN_SPEED = 3.0  # units a second, the klonders' runningSpeed
ENERGY_COST = 2  # a story stage's play
ENERGY_MAX = 20
LEVEL_GAP = 4  # the difficulty menu warns from a stage this many levels above the klonder
KLONDER_LEVEL = 1  # the starting klonder's level on a fresh save
START_CLOCK = "2026-06-01T04:00"
# The run's random draws. The run should win on any seed: when a change to the game or its data
# makes it fall, run it on a dozen (`sed` the seed in a copy of the script and run
# tests/scripts/run_script.sh on each) and mend the play that loses, not the seed.
SEED = 20
WAIT_FOR_ENERGY = "+5h"  # a full refill at one point every 15 minutes

# How long the taps of an area run: a few seconds an enemy to reach it and get up from a
# knock-down, and its EASY hit points at the stage's level worn down at about TAP_DAMAGE a second
# (the starting klonder's combos at its first levels). The bosses take
# seconds of their own: their intros, rages and summons are not in their hit points.
PER_ENEMY_SECONDS = 3.0
TAP_DAMAGE = 8.0
BOSS_SECONDS = {
    "mayor_boss": 75.0,
    "jesterbee": 80.0,
    "crizy_boss": 130.0,
    "mud_giant": 70.0,
    "gen_bantay_boss": 95.0,
    "d300": 70.0,
}
BOSS_EXTRA_SECONDS = 20.0  # a boss the table does not name: its intro and moves
FIGHT_MARGIN = 1.5  # the taps run this much longer than the estimate
BOSS_MARGIN = 2.5  # a boss's area: its rages and summons vary the most, and taps past its fall cost nothing
FIGHT_BASE = 8.0  # seconds more for every area (walking up, waves coming in)


def load(data, name):
    with open(os.path.join(data, name), encoding="utf-8") as f:
        return json.load(f)


def stage_scenes(data):
    scenes = {}
    for path in sorted(glob.glob(os.path.join(data, "stages", "*.json"))):
        for scene in load(data, os.path.relpath(path, data)).get("stageScenes", []):
            scenes[scene["id"]] = scene
    return scenes


def area_enemies(area):
    kinds = [e["fighter"] for e in area.get("enemies", [])]
    for wave in area.get("waves", []):
        kinds += [e["fighter"] for e in wave.get("enemies", [])]
    return kinds


def curve_value(curve, x):
    """A growth curve at x in 0..1 (its keys [time, value, in, out] Hermite, [time, value]
    straight); a named curve is taken as the straight line."""
    if not isinstance(curve, list) or not curve:
        return x
    keys = [k + [None, None] if len(k) == 2 else k for k in curve]
    x *= keys[-1][0]
    if x <= keys[0][0]:
        return keys[0][1]
    for k0, k1 in zip(keys, keys[1:]):
        if x <= k1[0]:
            dt = k1[0] - k0[0]
            s = (x - k0[0]) / dt if dt > 0 else 1.0
            if k0[3] is None or k1[2] is None:
                return k0[1] + (k1[1] - k0[1]) * s
            return ((2 * s**3 - 3 * s**2 + 1) * k0[1] + (s**3 - 2 * s**2 + s) * dt * k0[3]
                    + (-2 * s**3 + 3 * s**2) * k1[1] + (s**3 - s**2) * dt * k1[2])
    return keys[-1][1]


def hit_points(fighter, level):
    growth = fighter["hpStatGrowth"]
    top = growth.get("maxLevel", 30)
    level = min(max(level, 1), top)
    x = (level - 1) / (top - 1) if top > 1 else 0.0
    first, last = growth["firstLevelValue"], growth["lastLevelValue"]
    hp = first + (last - first) * curve_value(growth.get("growthCurve"), x)
    return hp * fighter.get("enemy", {}).get("hpDifficultyMultipliers", [1])[0]


class Design:
    """The records the script is written from."""

    def __init__(self, data):
        self.fighters = {f["id"]: f for f in load(data, os.path.join("combat", "fighters.json"))["fighters"]}
        self.boss_names = {b["id"]: b["bossName"] for b in load(data, os.path.join("combat", "bosses.json"))["bosses"]}
        self.first_tier = {a["achievementEvent"]: a["tiers"][0]["id"]
                           for a in load(data, os.path.join("progression", "achievements.json"))["achievements"]
                           if a.get("tiers")}

    def boss_defeat(self, kind):
        """The achievement event a boss of this kind reports beaten on EASY (its boss name, or the
        name without "_BOSS", as the achievements spell it); None for any other enemy."""
        name = self.boss_names.get(self.fighters[kind].get("enemy", {}).get("bossData"))
        for candidate in (name, name and name.removesuffix("_BOSS")):
            if candidate and "DEFEAT_%s_EASY" % candidate in self.first_tier:
                return "DEFEAT_%s_EASY" % candidate
        return None

    def is_boss(self, kind):
        return kind in BOSS_SECONDS or self.boss_defeat(kind) is not None


def fight_seconds(area, level, design):
    total = FIGHT_BASE
    margin = FIGHT_MARGIN
    for e in area.get("enemies", []) + [e for w in area.get("waves", []) for e in w.get("enemies", [])]:
        kind = e["fighter"]
        if design.is_boss(kind):
            margin = BOSS_MARGIN
        if kind in BOSS_SECONDS:
            total += BOSS_SECONDS[kind] + (level - 1)
        else:
            total += PER_ENEMY_SECONDS + hit_points(design.fighters[kind], level + e.get("addLevel", 0)) / TAP_DAMAGE
            if design.is_boss(kind):
                total += BOSS_EXTRA_SECONDS
    return total * margin


def inside(region, point):
    (cx, cy), (w, h) = region["center"], region["size"]
    return abs(point[0] - cx) <= w / 2 and abs(point[1] - cy) <= h / 2


class Script:
    """Lines with times from the start of their block; a wait ends the block."""

    def __init__(self):
        self.lines = []
        self.t = 0.0

    def comment(self, text):
        self.lines.append("# " + text)

    def raw(self, text):
        self.lines.append(text)

    def do(self, action, after=0.2):
        self.t += after
        self.lines.append("%.2f %s" % (self.t, action))

    def wait(self, what, limit=None, after=0.1):
        self.t += after
        self.lines.append("%.2f wait %s%s" % (self.t, what, "" if limit is None else " %d" % limit))
        self.t = 0.0

    def wait_line(self, text, limit=None, after=0.1):
        self.wait('line "%s"' % text, limit, after)

    def click(self, name, wait=True):
        if wait:
            self.wait('"%s"' % name)
        self.do('click "%s"' % name)

    def taps(self, seconds):
        """Steady taps for `seconds`, the burst among them."""
        for i in range(max(1, int(math.ceil(seconds / TAP_GAP)))):
            slot = i % BURST_EVERY
            if slot == BURST_EVERY - 2:
                if i % STEP_EVERY == STEP_EVERY - 2:
                    # A step back now and then: a klonder pressed into an enemy (a shield
                    # bearer's guard, a boss's bulk) comes at it again face on.
                    self.do("%s %.1f" % (WALK_LEFT, STEP_SECONDS), 0.0)
                self.t += TAP_GAP
                continue
            self.do(BURST_TAP if slot == BURST_EVERY - 1 else TAP, TAP_GAP if i else 0.3)

    def walk(self, seconds):
        self.do("%s %.1f" % (WALK_RIGHT, seconds), 0.3)
        self.t += seconds


def walk_seconds(distance):
    return max(2.5, round(distance / RUN_SPEED + 2.0, 1))


def walk_round(s, section, x0, x1):
    """After a walk from x0 to x1, each box or obstacle on the way (by x) is rounded: a drag away
    from its side of the road and on, so a klonder it stopped passes it."""
    blocking = sorted((p for p in section.get("props", []) if p.get("kind") in BLOCKING_PROPS
                       and x0 <= p.get("position", [0, 0])[0] <= x1), key=lambda p: p["position"][0])
    for prop in blocking:
        if prop["kind"] == "BOX":
            # A box the klonder stands against breaks under a few blows.
            s.taps(BOX_TAP_SECONDS)
        s.do("%s %.1f" % (WALK_DOWN_RIGHT if prop["position"][1] > 0 else WALK_UP_RIGHT, ROUND_SECONDS), 0.1)
        s.t += ROUND_SECONDS
        s.do("%s %.1f" % (WALK_RIGHT, ROUND_SECONDS), 0.1)
        s.t += ROUND_SECONDS
    if blocking:
        # The whole way again from wherever the prop held the klonder.
        s.walk(walk_seconds(x1 - x0))


def play_stage(s, scene, level, design, shot_prefix):
    """The fight of one stage scene, from its load to its victory line.

    Once an area is cleared the klonder walks on by itself and follows its targets, so it may
    clear the next area, or the next section's, while the taps meant for the one before still
    play: no area's or section's line comes in a known order. The taps of every area run one
    after the other, with a walk on between them (that goes nowhere while an area's bounds
    hold), and the stage's victory is the one line waited for."""
    sections = scene["sections"]
    s.wait_line("ON Loading Done!", 90)
    for si, section in enumerate(sections, 1):
        start = section.get("playerStart", [0, 0])
        areas = section["areas"]
        first = areas[0]["region"]
        if si == 1 and not inside(first, start):
            s.walk(walk_seconds(first["center"][0] - first["size"][0] / 2 - start[0]))
        boss_first = si == 1 and any(design.is_boss(k) for k in area_enemies(areas[0]))
        if boss_first:
            # The boss's intro plays as the klonder enters its area: shot as it plays and once
            # the fight is on.
            s.wait_line("Boss intro:", 60)
            s.raw('%.2f screenshot "%s_boss.png"' % (0.3, shot_prefix))
            s.raw('%.2f screenshot "%s_boss_fight.png"' % (6.0, shot_prefix))
        elif si == 1:
            s.wait_line("Stage: the klonder enters Area 1 of Section 1", 60)
        if si == 1:
            boss_later = not boss_first and any(design.is_boss(k) for sec in sections for a in sec["areas"]
                                                for k in area_enemies(a))
            boss_met = False
        for ai, area in enumerate(areas, 1):
            if ai > 1:
                prev = areas[ai - 2]["region"]
                nxt = area["region"]
                # From wherever the fight left the klonder: at worst the far side of the area before.
                x0, x1 = prev["center"][0] - prev["size"][0] / 2, nxt["center"][0] - nxt["size"][0] / 2 + 1
                s.walk(walk_seconds(x1 - x0))
                walk_round(s, section, x0, x1)
            seconds = fight_seconds(area, level, design)
            if boss_later and not boss_met:
                # Before a boss's area the taps keep to the estimate, so the boss's intro comes
                # after them and the shots below catch it.
                seconds /= FIGHT_MARGIN
            if any(design.is_boss(k) for k in area_enemies(area)) and not (boss_first and ai == 1):
                boss_met = True
                # The boss's fight, shot once its intro has played (a line the taps before may
                # already have brought) and once the fight is on.
                s.wait_line("Boss intro:", 60)
                s.raw('%.2f screenshot "%s_boss.png"' % (0.3, shot_prefix))
                s.raw('%.2f screenshot "%s_boss_fight.png"' % (6.0, shot_prefix))
            s.taps(seconds)
        if si == len(sections):
            # The stage-end dialogue, if any, is paged by the last taps. The victory panel's
            # button is waited for, not its line: a stage won during the taps before a boss's
            # intro wait printed it before that wait.
            s.wait('"Continue Button"', 150, after=0.5)
            return
        last = areas[-1]["region"]
        target = section["exit"]["position"][0] if section.get("exit") else last["center"][0] + last["size"][0] / 2
        x0 = last["center"][0] - last["size"][0] / 2
        s.walk(walk_seconds(target - x0))
        walk_round(s, section, x0, target)


def level_value(curve, level):
    """A cost curve of klonders.json at a level, rounded as the game rounds it."""
    top = curve.get("maxLevel", 30)
    x = (min(max(level, 1), top) - 1) / (top - 1) if top > 1 else 0.0
    first, last = curve["firstLevelValue"], curve["lastLevelValue"]
    return int(math.floor(first + (last - first) * curve_value(curve.get("growthCurve"), x) + 0.5))


def boss_defeats(scene, design):
    """The achievement events the stage's bosses report beaten on EASY, each once."""
    events = []
    for section in scene["sections"]:
        for area in section["areas"]:
            for kind in area_enemies(area):
                event = design.boss_defeat(kind)
                if event and event not in events:
                    events.append(event)
    return events


def level_up(s, chapter, index, level, held, token_cost, roster):
    """Between chapters the player spends the starting klonder's tokens on level-ups, as many as
    they pay for (the coins the stages paid cover the rest); returns its level after."""
    tokens = roster[index]["tansan"]
    ups = 0
    while held.get(tokens, 0) >= level_value(token_cost, level + ups):
        held[tokens] -= level_value(token_cost, level + ups)
        ups += 1
    if not ups:
        return level
    s.comment("Chapter %d is done: %s's tokens pay for %d level-up%s on the profile."
              % (chapter, roster[index]["characterName"], ups, "s" if ups > 1 else ""))
    s.wait('"Chapter Button %d"' % chapter)
    s.do("back", 0.5)
    s.click("Klonders Button")
    s.wait('"Klonder Tile %d"' % (index + 1))
    s.do('click "Klonder Tile %d"' % (index + 1), 1.6)
    for _ in range(ups):
        # Input is off while a level-up plays; the cap-up button takes taps again after it.
        s.click("Level Up Button")
        s.wait('"Cap Up Button"')
    s.do('screenshot "levelled_%s.png"' % roster[index]["characterName"].lower(), 0.3)
    s.do("back", 0.3)
    s.do("back", 0.3)
    s.click("Story Mode Button")
    return level + ups


def generate(data):
    stages_doc = load(data, "stages.json")
    chapters_doc = load(data, "chapters.json")
    klonders_doc = load(data, "klonders.json")
    scenes = stage_scenes(data)
    design = Design(data)
    first_tier = design.first_tier
    stages = {st["id"]: st for st in stages_doc["stages"]}
    story = [c for c in chapters_doc["chapters"] if not c.get("isEvent")]
    story.sort(key=lambda c: c["chapterNumber"])
    items = {i["id"]: i["name"] for i in load(data, "items.json")["items"]}
    roster = klonders_doc["klonders"]
    rating_stage = load(data, "hub.json").get("ratingStageRequired")

    s = Script()
    tutorial = stages[stages_doc["ftuxStage"]]
    s.raw("# The whole campaign from a fresh data folder, as a player plays it: the tutorial stage, then")
    s.raw("# every story stage on EASY in chapter order, each reached from the hub's chapter list. The")
    s.raw("# player waits for energy to refill when a play would run it out, closes every panel that comes")
    s.raw("# (the rating prompt, each chapter's unlock ceremony), buys the klonders its boss stages open")
    s.raw("# once their tokens are paid, levels the starting klonder up between chapters with the tokens")
    s.raw("# left and, with the event stages switched on by the remote configuration, finds the event")
    s.raw("# chapters listed on the next start. It fights to win: the burst when its gauge is full, a")
    s.raw("# step back from an enemy it is pressed against, a box in the way broken or walked round; it")
    s.raw("# never taps where the game-over screen offers a revive.")
    s.raw("# Written by tools/gen_campaign_script.py from data/; run it again after a stage changes.")
    s.raw("#! label: campaign")
    s.raw("#! timeout: 900")  # about 10 s in the default build, some 200 s with the sanitizers
    s.raw("#! args: --verbose --seed %d --now %s" % (SEED, START_CLOCK))
    s.raw("#! expect: 0 error line\\(s\\)")
    s.raw("#! reject: \\[warning\\]")
    s.raw("#! saved: STAGE0_0 \"normalStars\":\\[1,")
    checks = []
    for c in story:
        n = c["chapterNumber"]
        if n > 1:
            checks.append("#! saved: STAGE%dunlock ^1$" % n)
        if n > 1 and "UNLOCK_AREA_%d" % n in first_tier:
            checks.append("#! count: 1 ACHIEVEMENT REGISTER: UNLOCK_AREA_%d 1" % n)
            checks.append('#! saved: ACHIEVEMENT%d "currentValue":1,' % first_tier["UNLOCK_AREA_%d" % n])
        for sid in c["stages"]:
            st = stages[sid]
            checks.append("#! saved: STAGE%d_%d \"normalStars\":\\[1," % (st["chapterNumber"], st["stageNumber"]))
            for event in boss_defeats(scenes[st["easyLevel"]["stageSceneName"]], design):
                checks.append("#! count: 1 ACHIEVEMENT REGISTER: %s 1" % event)
                checks.append('#! saved: ACHIEVEMENT%d "currentValue":1,' % first_tier[event])
    header_at = len(s.lines)

    s.comment("The tutorial stage, started by the title on a fresh save.")
    play_stage(s, scenes[tutorial["easyLevel"]["stageSceneName"]], tutorial["easyLevel"]["level"], design, "tutorial")
    s.do('click "Continue Button"', 0.5)
    s.comment("The hub's first visit opens with its guided tour: skipped.")
    s.click("Dialogue Skip Button")
    s.click("Story Mode Button")

    energy = ENERGY_MAX
    starter = klonders_doc.get("startingKlonder", 0)
    level = KLONDER_LEVEL
    held = {}  # the items the first EASY clears paid so far
    reward = tutorial["easyLevel"].get("reward")
    if reward:
        held[reward["item"]] = held.get(reward["item"], 0) + reward["amount"]
    cleared = set()
    to_unlock = [k for k in roster if k.get("requiredStage") and not k.get("unlocked")]
    unlocks = []
    for c in story:
        n = c["chapterNumber"]
        for sid in c["stages"]:
            st = stages[sid]
            easy = st["easyLevel"]
            tag = "%d-%d" % (st["chapterNumber"], st["stageNumber"])
            s.comment("Stage %s." % tag)
            if energy < ENERGY_COST:
                s.comment("Out of energy: the player comes back once it is full.")
                s.wait('"Chapter Button %d"' % n)
                s.do("clock " + WAIT_FOR_ENERGY)
                energy = ENERGY_MAX
            s.click("Chapter Button %d" % n)
            s.click("Stage Button " + tag)
            s.click("Easy Difficulty Button")
            s.do('click "Difficulty Play Button"', 0.3)
            energy -= ENERGY_COST
            if easy["level"] >= level + LEVEL_GAP:
                s.click("Level Gap Confirm Button")
            play_stage(s, scenes[easy["stageSceneName"]], easy["level"], design, "stage_%d_%d" % (st["chapterNumber"], st["stageNumber"]))
            s.do('click "Continue Button"')
            cleared.add(sid)
            reward = easy.get("reward")
            if reward:
                held[reward["item"]] = held.get(reward["item"], 0) + reward["amount"]
            if sid == rating_stage:
                s.comment("The rating prompt: later.")
                s.click("Rating Later Button")
            if sid == c["stages"][-1] and any(x["chapterNumber"] == n + 1 for x in story):
                s.comment("Chapter %d opens with its ceremony." % (n + 1))
                s.wait('"Chapter Unlock Close Button"', 60)
                s.do('click "Chapter Unlock Close Button"')
            # A klonder whose stage is cleared and whose tokens the rewards have paid is bought
            # at once; the coins the run has earned by then cover the rest.
            ready = [k for k in to_unlock if k["requiredStage"] in cleared
                     and held.get(k["tansan"], 0) >= k.get("unlockTansansRequirement", 0)]
            for k in ready:
                to_unlock.remove(k)
                held[k["tansan"]] -= k.get("unlockTansansRequirement", 0)
                unlocks.append(k)
                index = roster.index(k)
                s.comment("%s's stage is cleared and its %d %s are paid: the roster unlocks it."
                          % (k["characterName"], k.get("unlockTansansRequirement", 0), items.get(k["tansan"], "tokens")))
                s.wait('"Chapter Button %d"' % n)
                s.do("back", 0.5)
                s.click("Klonders Button")
                s.wait('"Klonder Tile %d"' % (index + 1))
                s.do('click "Klonder Tile %d"' % (index + 1), 1.6)
                s.click("Unlock Button")
                s.do('screenshot "unlocked_%s.png"' % k["characterName"].lower(), 1.5)
                s.do("back", 0.3)
                s.do("back", 0.3)
                s.click("Story Mode Button")
            if sid == c["stages"][-1]:
                level = level_up(s, n, starter, level, held, klonders_doc["costCurves"]["tansanCostCurve"], roster)
    for k in unlocks:
        checks.append('#! saved: CHARACTERS%d "characterName":"%s","unlocked":true' % (roster.index(k), k["characterName"]))
    s.lines[header_at:header_at] = checks
    s.comment("The story list after the last chapter.")
    s.wait('"Chapter Button %d"' % story[-1]["chapterNumber"])
    s.do('screenshot "chapters_after_campaign.png"', 0.5)
    events = [c for c in chapters_doc["chapters"] if c.get("isEvent")]
    switches = sorted({c["remoteKey"] for c in events if c.get("remoteKey")})
    if events:
        s.raw("#! run")
        s.raw("# The next start, with the event stages switched on by the remote configuration: the event")
        s.raw("# mode lists the event chapter%s." % ("s" if len(events) > 1 else ""))
        if switches:
            s.raw("#! file: remote_config.json {%s}" % ", ".join('"%s": 1' % k for k in switches))
        s.raw("#! args: --verbose --seed 12 --now 2026-06-02T04:00")
        s.raw("#! expect: 0 error line\\(s\\)")
        s.raw("#! reject: \\[warning\\]")
        s.t = 0.0
        s.click("Event Mode Button")
        for i in range(1, len(events) + 1):
            s.wait('"Event Chapter Button %d"' % i)
        s.do('screenshot "event_chapters.png"', 0.5)
    return "\n".join(s.lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--data", default=os.path.join(ROOT, "data"))
    parser.add_argument("--out", default=os.path.join(ROOT, "tests", "scripts", "campaign.txt"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    text = generate(args.data)
    if args.check:
        try:
            with open(args.out, encoding="utf-8") as f:
                kept = f.read()
        except OSError as e:
            print("cannot read %s: %s" % (args.out, e), file=sys.stderr)
            return 1
        if kept != text:
            print("%s is not what tools/gen_campaign_script.py writes from %s today; run it again"
                  % (args.out, args.data), file=sys.stderr)
            return 1
        return 0
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
