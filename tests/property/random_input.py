"""Random input for the headless runner: a script of keys, pointer moves and
clicks, pause and the dialogs, F11 and Alt+Enter, the Keep Key and the focus
lost and found, the same for the same seed."""
import random

# Keys of play and of the menus, most of them often.
PLAY_KEYS = ["Left", "Right", "Up", "Down", "Space", "LeftCtrl", "RightCtrl", "Enter", "Escape", "P",
             "Y", "N", "1", "2", "3", "Tab", "Backspace", "A", "F1", "Pause", "KeypadEnter"]


def script(seed, frames):
    """The script's lines: a game starts at once, then a random event a few
    frames apart, each with its own weight."""
    rng = random.Random(seed)
    lines = [f"{rng.randint(2, 30)} start {rng.randint(1, 3)} {rng.choice([1, 1, 2, 5, 12])}"]
    held = set()
    frame = 30
    while True:
        frame += rng.choice([1, 1, 2, 3, 5, 8, 13, 30])
        if frame >= frames:
            break
        roll = rng.random()
        if roll < 0.40:
            key = rng.choice(PLAY_KEYS)
            if key in held:
                lines.append(f"{frame} up {key}")
                held.discard(key)
            elif rng.random() < 0.5:
                lines.append(f"{frame} down {key}")
                held.add(key)
            else:
                lines.append(f"{frame} press {key}")
        elif roll < 0.55:
            lines.append(f"{frame} move {rng.random():.4f} {rng.random():.4f}")
        elif roll < 0.65:
            lines.append(f"{frame} click")
        elif roll < 0.70:
            lines.append(f"{frame} press F11")
        elif roll < 0.74:
            alt = rng.choice(["LeftAlt", "RightAlt"])
            enter = rng.choice(["Enter", "KeypadEnter"])
            lines += [f"{frame} down {alt}", f"{frame + 1} press {enter}", f"{frame + 3} up {alt}"]
            frame += 3
        elif roll < 0.76:
            lines.append(f"{frame} message fullscreenkey")
        elif roll < 0.80:
            lines.append(f"{frame} press F12")  # the Keep Key
        elif roll < 0.84:
            back = frame + rng.randint(1, 120)
            lines += [f"{frame} message activateapp 0", f"{back} message activateapp 1"]
        elif roll < 0.86:
            lines.append(f"{frame} message padremoved")
        elif roll < 0.92:
            # A dialog: Exit To Menu? (or the menus' own), answered.
            answer = rng.choice(["Escape", "Enter", "Y", "N"])
            lines += [f"{frame} press Escape", f"{frame + rng.randint(2, 60)} press {answer}"]
        else:
            lines.append(f"{frame} press P")
    return lines
