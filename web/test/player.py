"""A plain greedy player, as the native end-to-end tests play small level 1-1."""


def is_open(box):
    return box["state"] in ("Unlocked", "PayUnlocked")


def top_run(box):
    items = box["items"]
    n = 0
    for item in reversed(items):
        if item["barrier"] or item["id"] != items[-1]["id"]:
            break
        n += 1
    return n


def act(page, state):
    def tap(path, wait):
        page.send("tap " + path)
        page.send(f"wait {wait}")

    boxes = state["board"]["boxes"]
    held = state["playScreen"]["selectedBox"]
    if held >= 0:
        return tap(f"**/storageBox{held}", 0.3)
    if state["board"]["canLevelUp"]:
        return tap("**/btnStorageBag", 1.0)
    for b, box in enumerate(boxes):
        if box["state"] == "ToUnLocked":
            return tap(f"**/storageBox{b}", 0.5)
    best = (0, -1, -1)
    for f, src in enumerate(boxes):
        if not is_open(src) or not src["items"] or src["items"][-1]["barrier"]:
            continue
        run = top_run(src)
        whole = run == len(src["items"])
        for t, dst in enumerate(boxes):
            if t == f or not is_open(dst):
                continue
            room = 10 - len(dst["items"])
            if room <= 0:
                continue
            score = 0
            if not dst["items"]:
                score = 0 if whole else run
            elif dst["items"][-1]["id"] == src["items"][-1]["id"] and not dst["items"][-1]["barrier"]:
                onto = top_run(dst)
                if onto < run or (onto == run and t > f):
                    continue
                score = 10 + min(run, room) + onto
            if score > best[0]:
                best = (score, f, t)
    if best[1] >= 0:
        tap(f"**/storageBox{best[1]}", 0.2)
        return tap(f"**/storageBox{best[2]}", 0.5)
    tap("**/btnLaundryBag", 0.6)


def play_to_win(page, max_steps=400):
    for _ in range(max_steps):
        state = page.dump()
        if state["levelEnd"]["winShown"]:
            return state
        if state["levelEnd"]["gameOverShown"]:
            return None
        act(page, state)
    return None


