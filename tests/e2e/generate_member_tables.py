# Writes tests/e2e/programs/member_words_*/ and list_methods_*/: every member
# word that values of built-in kinds answer (the count and the seven time
# fields) and every list method, on a value of every kind, through a path
# where the kind is known when compiling and paths where only the run time
# knows it, in programs whose structures declare nothing of that name, a
# field of that name or a method of that name (with the list method's
# argument count and with another). The expected output is written from the
# rules below, not from a run: the built-in answer, the instance's field or
# method, or the coded error, and the same answer whatever else the program
# declares.
import os

NOT_TIME = "ஞவ-303: நேர மதிப்பு அல்லாதவற்றுக்கு நேரப் பண்புகள் இல்லை (Type Mismatch)!"
NOT_INSTANCE = "ஞவ-303: கட்டமைப்பு அல்லாத மதிப்பின் உறுப்பை அணுக முடியாது (Type Mismatch)!"
LACKS = "ஞவ-324: இந்தப் பொருளின் கட்டமைப்பில் அந்தச் செயல்முறையோ பண்போ இல்லை (Method/Property Not Found)!"


def refused(line, name, kind_word):
    return f"ஞவ-303: வரி {line}: '{name}' {kind_word} மதிப்பை ஏற்காது (Type Mismatch)!"


# name, literal, kind word in refusals. "அறை" is the structure that declares
# the word (in the programs that declare it), "புள்ளி" one that never does.
KINDS = [
    ("பட்டியல்", "[3, 1, 2]", "பட்டியல்"),
    ("அகராதி", '{"அ": 1, "ஆ": 2}', "அகராதி"),
    ("உரை", '"abcd"', "உரை"),
    ("நேரம்", "இப்போதுநேரம்()", "நேரம்"),
    ("அறை", "அறை()", "பொருள்"),
    ("புள்ளி", "புள்ளி()", "பொருள்"),
    ("எண்", "7", "எண்"),
]
COUNTS = {"பட்டியல்": 3, "அகராதி": 2, "உரை": 4}

# A time field of the clock is shown as "வரம்பில்" when it lies in its range.
TIME_FIELDS = [("வினாடி", 0, 60), ("நிமிடம்", 0, 59), ("மணி", 0, 23), ("நாள்", 1, 31), ("மாதம்", 1, 12),
               ("ஆண்டு", 2024, 2200), ("வாரநாள்", 0, 6)]
MEMBER_WORDS = [("நீளம்", 99999, 99999)] + TIME_FIELDS

# The program's view of "in range": any other value is shown as it is.
SHOW = ["செயல் காட்டு(v, கீழ், மேல்):",
        '    எனில் என்னவகை(v) சமம் "எண்" மற்றும் v பெரிதுசமம் கீழ் மற்றும் v சிறிதுசமம் மேல்:',
        '        திரும்பு "வரம்பில்"',
        "    திரும்பு v"]


class Program:
    """Lines and expected output, each line numbered as the program has it."""

    def __init__(self, comment):
        self.lines, self.expected = ["ஃ " + comment], []

    def add(self, *lines):
        for line in lines:
            self.lines.extend(line.split("\n"))

    def next_line(self):
        return len(self.lines) + 1

    def attempt(self, statement, answer):
        """A statement in its own try block; `answer` gets the statement's line number."""
        self.add("முயற்சி:")
        line = self.next_line()
        self.add("    " + statement, "பிடி பிழை:", "    அச்சிடு பிழை")
        self.expected.append(answer(line))

    def write(self, name):
        folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "programs", name)
        os.makedirs(folder, exist_ok=True)
        open(os.path.join(folder, "program.இர்வம்"), "w").write("\n".join(self.lines) + "\n")
        open(os.path.join(folder, "stdout"), "w").write("\n".join(self.expected) + "\n")


# ---- Member words ----
# What the structure அறை declares under every member word, and what its
# instance then answers (None: nothing, so it answers as புள்ளி does).
member_variants = [
    ("member_words_undeclared", "எந்தக் கட்டமைப்பிலும் இல்லாத", None, None),
    ("member_words_integer_field", "எண் பண்பாக உள்ள", "    {w} = 5000", "5000"),
    ("member_words_text_field", "உரைப் பண்பாக உள்ள", '    {w} = "க"', "க"),
    ("member_words_method", "செயல்முறையாக உள்ள", "    செயல் {w}(தான்):\n        திரும்பு 1", None),
]


def member_answer(word, kind, field_value, line):
    """What `value.word` gives for a value of that kind, read at `line`."""
    name, _, kind_word = kind
    if name == "அறை" and field_value is not None:
        return field_value
    if word == "நீளம்":
        return str(COUNTS[name]) if name in COUNTS else refused(line, ".நீளம்", kind_word)
    return "வரம்பில்" if name == "நேரம்" else NOT_TIME


for folder, described, declaration, field_value in member_variants:
    p = Program(f"உறுப்புச் சொற்கள், அவை {described} நிரலில், ஒவ்வொரு வகை மதிப்பின் மீதும்")
    p.add(*SHOW, "கட்டமைப்பு புள்ளி:\n    x = 1")
    if declaration:
        p.add("கட்டமைப்பு அறை:", *[declaration.format(w=w) for w, _, _ in MEMBER_WORDS])
    kinds = [k for k in KINDS if declaration or k[0] != "அறை"]
    # A parameter given every kind: only the run time knows which it holds.
    read_lines = {}
    for w, _, _ in MEMBER_WORDS:
        p.add(f"செயல் வழி_{w}(வ):")
        read_lines[w] = p.next_line()
        p.add(f"    திரும்பு வ.{w}")
    for ki, kind in enumerate(kinds):
        name, literal, _ = kind
        for wi, (w, low, high) in enumerate(MEMBER_WORDS):
            key = f"{ki}_{wi}"
            p.add(f'அச்சிடு "== {name}.{w}"')
            p.expected.append(f"== {name}.{w}")
            # Known when compiling: an instance of a structure without the field is refused there.
            if name != "புள்ளி" and (name != "அறை" or field_value is not None):
                p.add(f"மா_{key} = {literal}")
                p.attempt(f"அச்சிடு காட்டு(மா_{key}.{w}, {low}, {high})",
                          lambda line: member_answer(w, kind, field_value, line))
            p.add(f"ப_{key} = [{literal}, 0]")
            p.attempt(f"அச்சிடு காட்டு(ப_{key}[0].{w}, {low}, {high})",
                      lambda line: member_answer(w, kind, field_value, line))
            p.attempt(f"அச்சிடு காட்டு(வழி_{w}({literal}), {low}, {high})",
                      lambda line: member_answer(w, kind, field_value, read_lines[w]))
            p.add(f"ஒவ்வொன்றாக சு_{key} இல் [{literal}]:")
            p.attempt(f"அச்சிடு காட்டு(சு_{key}.{w}, {low}, {high})",
                      lambda line: member_answer(w, kind, field_value, line))
            p.lines[-4:] = ["    " + line for line in p.lines[-4:]]
    p.write(folder)

# ---- List methods ----
# method, its arguments, what the list [3, 1, 2] answers
LIST_METHODS = [
    ("சேர்", "9", "0"),
    ("நீளம்", "", "3"),
    ("தலைகீழ்", "", "[2, 1, 3]"),
    ("வரிசைப்படுத்து", "", "[1, 2, 3]"),
    ("இணை", "[9]", "[3, 1, 2, 9]"),
    ("கடைசி_நீக்கு", "", "2"),
    ("பாப்", "", "2"),
]
KEYWORDS = ("தலைகீழ்", "வரிசைப்படுத்து", "இணை", "கடைசி_நீக்கு")
# What the structure அறை declares under every method name: its method's
# parameters beyond the receiver (None: a field), or nothing at all.
method_variants = [
    ("list_methods_undeclared", "எந்தக் கட்டமைப்பிலும் இல்லாத", None),
    ("list_methods_field", "பண்பாக உள்ள", "field"),
    ("list_methods_same_count", "அதே உள்ளீட்டு எண்ணிக்கையுடன் செயல்முறையாக உள்ள", 0),
    ("list_methods_other_count", "வேறு உள்ளீட்டு எண்ணிக்கையுடன் செயல்முறையாக உள்ள", 1),
]


def method_answer(method, list_answer, kind, declared, extra, line):
    """What `value.method(...)` gives with the list method's arguments plus `extra` more."""
    name, _, kind_word = kind
    own = name == "அறை" and declared not in (None, "field") and extra == declared
    if own:
        return f"அறை.{method}"
    if extra:  # a count only the structure's method takes
        return LACKS if name in ("அறை", "புள்ளி") else NOT_INSTANCE
    if name == "பட்டியல்":
        return list_answer
    if method == "நீளம்" and name in COUNTS:
        return str(COUNTS[name])
    return refused(line, f".{method}()", kind_word)


for folder, described, declared in method_variants:
    p = Program(f"பட்டியல் செயல்முறைகள், அவற்றின் பெயர் {described} நிரலில், ஒவ்வொரு வகை மதிப்பின் மீதும்")
    p.add("கட்டமைப்பு புள்ளி:\n    x = 1")
    if declared == "field":
        # Four of the words are keywords, which no field may be named.
        p.add("கட்டமைப்பு அறை:", *[f"    {m} = 5000" for m, _, _ in LIST_METHODS if m not in KEYWORDS])
    elif declared is not None:
        p.add("கட்டமைப்பு அறை:")
        for m, args, _ in LIST_METHODS:
            params = ["தான்"] + [f"p{i}" for i in range((1 if args else 0) + declared)]
            p.add(f"    செயல் {m}({', '.join(params)}):", f'        திரும்பு "அறை.{m}"')
    kinds = [k for k in KINDS if declared is not None or k[0] != "அறை"]
    # The list method's arguments, and (where அறை's method takes one more) those with one more.
    extras = [0, 1] if declared == 1 else [0]
    call_lines = {}
    for m, args, _ in LIST_METHODS:
        for extra in extras:
            given = ", ".join(([args] if args else []) + ["1"] * extra)
            p.add(f"செயல் வழி_{m}_{extra}(வ):")
            call_lines[(m, extra)] = (p.next_line(), given)
            p.add(f"    திரும்பு வ.{m}({given})")
    for ki, kind in enumerate(kinds):
        name, literal, _ = kind
        for mi, (m, _, list_answer) in enumerate(LIST_METHODS):
            for extra in extras:
                key = f"{ki}_{mi}_{extra}"
                read_line, given = call_lines[(m, extra)]
                answer = lambda line: method_answer(m, list_answer, kind, declared, extra, line)
                p.add(f'அச்சிடு "== {name}.{m} {extra}"')
                p.expected.append(f"== {name}.{m} {extra}")
                # Known when compiling: a list, a map or a புள்ளி given a count
                # only a structure's method takes, and an அறை given a count its
                # own method does not take, are refused there.
                compile_refused = (extra and name in ("பட்டியல்", "அகராதி", "புள்ளி")) or \
                    (name == "அறை" and declared not in (None, "field") and extra != declared)
                if not compile_refused:
                    p.add(f"மா_{key} = {literal}")
                    p.attempt(f"அச்சிடு மா_{key}.{m}({given})", answer)
                p.add(f"ப_{key} = [{literal}, 0]")
                p.attempt(f"அச்சிடு ப_{key}[0].{m}({given})", answer)
                p.attempt(f"அச்சிடு வழி_{m}_{extra}({literal})",
                          lambda line: method_answer(m, list_answer, kind, declared, extra, read_line))
                p.add(f"ஒவ்வொன்றாக சு_{key} இல் [{literal}]:")
                p.attempt(f"அச்சிடு சு_{key}.{m}({given})", answer)
                p.lines[-4:] = ["    " + line for line in p.lines[-4:]]
    p.write(folder)
