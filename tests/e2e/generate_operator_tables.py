# Writes tests/e2e/programs/prefix_words_every_kind/ (every prefix word and both
# conditional forms) and compound_words_every_kind/ (every compound word, with
# the value on either side), over a value of every kind, through every path by
# which a value known only at run time arrives. The expected output is written
# from the rules below, not from a run: a number where the operator takes the
# kind, the coded error ஞவ-303 (caught) where it does not, never an address.
import math
import os

REFUSED = "ஞவ-303: எண்கள் அல்லாதவற்றின் மீது கணக்கு செய்ய முடியாது (Type Mismatch)!"
DIVIDED_BY_ZERO = "ஞவ-301: சுழியத்தால் (0) வகுக்க முடியாது!"

# name, literal, how printing shows it (None: a clock, shown by its kind only),
# kind word, negation, complement, whether its truth is true
kinds = [
    ("எண்", "7", "7", "எண்", "-7", "-8", True),
    ("தசமம்", "2.5", "2.500000", "தசம_எண்", "-2.500000", None, True),
    ("உரை", '"அ"', "அ", "உரை", None, None, True),
    ("நிலை", "மெய்", "மெய்", "நிலை", "-1", "-2", True),
    ("பட்டியல்", "[1, 2]", "[1, 2]", "பட்டியல்", None, None, True),
    ("அகராதி", '{"க": 1}', '{"க": 1}', "அகராதி", None, None, True),
    ("நேரம்", "இப்போதுநேரம்()", None, "நேரம்", None, None, True),
    ("பொருள்", "புள்ளி()", "<புள்ளி>", "பொருள்", None, None, True),
    ("மதிப்பில்லை", "ஒன்றுமில்லை()", "0", "எண்", "0", "-1", False),
]

# Each path: (name, setup lines over LIT and K, the expression over K). Kinds of
# every path are mixed on purpose, so that no path has one kind known when compiling.
paths = [
    ("பட்டியல் உறுப்பு", ["ப_K = [LIT]"], "ப_K[0]"),
    ("அகராதி மதிப்பு", ['அ_K = {"வ": LIT}'], 'அ_K["வ"]'),
    ("பண்பு", ["பெ_K = பெட்டகம்()", "பெ_K.உள்ளே = LIT"], "பெ_K.உள்ளே"),
    ("லாம்டா முடிவு", ["லா_K = () => LIT"], "லா_K()"),
    ("உள்ளமை முடிவு", ["உ_K = [LIT]"], "எடு(உ_K, 0)"),
    ("மாறி", ["ம_K = [LIT]", "மா_K = ம_K[0]"], "மா_K"),
]

# operator name, template over X, what it prints for a kind (None: refused)
def shown(kind):
    return kind[2] if kind[2] is not None else None

def truth_word(value):
    return "மெய்" if value else "பொய்"

operators = [
    ("கழி", "கழி X", lambda k: k[4]),
    ("குறை", "குறை X", lambda k: k[4]),
    ("எதிர்இருமை", "எதிர்இருமை X", lambda k: k[5]),
    ("இல்லை", "இல்லை X", lambda k: truth_word(not k[6])),
    ("மிகை", "மிகை X", shown),
    ("? :", "மெய் ? X : 0.0", shown),
    ("? : உரை", 'பொய் ? "ஆ" : X', shown),
    ("எனில்", "மெய் எனில் X இல்லைஎனில் 0.0", shown),
    ("எனில் உரை", 'பொய் எனில் "ஆ" இல்லைஎனில் X', shown),
]


def cases(expr, kind, indent, by_kind=False):
    program, expected = [], []
    for name, template, result in operators:
        body = template.replace("X", expr)
        printed = result(kind)
        clock = (printed is None or by_kind) and result is shown
        # A clock cannot be compared: its kind is printed instead (in the
        # function that every kind reaches, for every kind).
        line = f"அச்சிடு என்னவகை({body})" if clock else f"அச்சிடு {body}"
        program += [f"{indent}முயற்சி:", f"{indent}    {line}", f"{indent}பிடி பிழை:", f"{indent}    அச்சிடு பிழை"]
        expected.append(kind[3] if clock else printed if printed is not None else REFUSED)
    return program, expected


program = [
    "ஃ ஒவ்வொரு முன்னொட்டுச் சொல்லும் நிபந்தனை மதிப்பும், ஒவ்வொரு வகை மதிப்பின் மீதும், ஒவ்வொரு வழியாகவும்",
    "கட்டமைப்பு புள்ளி:\n    x = 1",
    "கட்டமைப்பு பெட்டகம்:\n    உள்ளே = 0",
    "செயல் ஒன்றுமில்லை():\n    விடு",
]
expected = []
# The parameter path: one function given every kind.
body, _ = cases("வ", kinds[0], "    ", by_kind=True)
program.append("செயல் கொடு(வ):\n" + "\n".join(body))
for ki, kind in enumerate(kinds):
    for pname, setup, expr in paths:
        program.append(f'அச்சிடு "== {kind[0]} {pname}"')
        expected.append(f"== {kind[0]} {pname}")
        program += [line.replace("LIT", kind[1]).replace("K", str(ki)) for line in setup]
        lines, out = cases(expr.replace("K", str(ki)), kind, "")
        program += lines
        expected += out
    program.append(f'அச்சிடு "== {kind[0]} உள்ளீடு"')
    expected.append(f"== {kind[0]} உள்ளீடு")
    program.append(f"கொடு({kind[1]})")
    expected += cases("வ", kind, "", by_kind=True)[1]


def write(name, program, expected):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "programs", name)
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, "program.இர்வம்"), "w").write("\n".join(program) + "\n")
    open(os.path.join(folder, "stdout"), "w").write("\n".join(expected) + "\n")


write("prefix_words_every_kind", program, expected)

# ---- Compound words ----
# Numbers as the run time holds them: an integer, a decimal; a truth value
# counts as 1, no value as 0. The other kinds take no arithmetic.
numbers = {"எண்": 7, "தசமம்": 2.5, "நிலை": 1, "மதிப்பில்லை": 0}


def number_text(value):
    return f"{value:.6f}" if isinstance(value, float) else str(value)


# Division of integers truncates towards zero, as C's does.
def c_division(a, b, remainder):
    if isinstance(a, float) or isinstance(b, float):
        return math.fmod(a, b) if remainder else a / b
    quotient = abs(a) // abs(b) * (1 if (a < 0) == (b < 0) else -1)
    return a - quotient * b if remainder else quotient


compounds = [
    ("கூட்டிசேர்", lambda a, b: a + b),
    ("கழிசேர்", lambda a, b: a - b),
    ("பெருக்குசேர்", lambda a, b: a * b),
    ("வகுசேர்", lambda a, b: c_division(a, b, False)),
    ("மீதிசேர்", lambda a, b: c_division(a, b, True)),
    ("பெஇசேர்", lambda a, b: a & b),
    ("கூட்டுஇசேர்", lambda a, b: a | b),
    ("வேஇசேர்", lambda a, b: a ^ b),
    ("இடதுஇசேர்", lambda a, b: a << (b & 63)),
    ("வலதுஇசேர்", lambda a, b: a >> (b & 63)),
]
BITS = {"பெஇசேர்", "கூட்டுஇசேர்", "வேஇசேர்", "இடதுஇசேர்", "வலதுஇசேர்"}


# What printing the target shows after the compound word: the kind's value is
# the target (target None) or the operand (operand None).
def compound_result(word, operation, kind, target, operand):
    value = numbers.get(kind[0])
    if value is None:
        # A text joins on adding, beside the number's digits.
        if word == "கூட்டிசேர்" and kind[0] == "உரை":
            return kind[2] + number_text(operand) if target is None else number_text(target) + kind[2]
        return REFUSED
    a, b = (value, operand) if target is None else (target, value)
    if word in BITS and (isinstance(a, float) or isinstance(b, float)):
        return REFUSED
    if word in ("வகுசேர்", "மீதிசேர்") and b == 0:
        return DIVIDED_BY_ZERO
    return number_text(operation(a, b))


# Targets that hold the run-time value (the operand the number 2), and a
# number target (10) given the run-time value as its operand.
compound_paths = [
    ("மாறி", ["ம = ப_K[0]"], "ம", "அச்சிடு ம", None, "2"),
    ("பண்பு", ["பெ = பெட்டகம்()", "பெ.உள்ளே = ப_K[0]"], "பெ.உள்ளே", "அச்சிடு பெ.உள்ளே", None, "2"),
    ("உறுப்பு", ["உ = [ப_K[0]]"], "உ[0]", "அச்சிடு உ[0]", None, "2"),
    ("உள்ளீடாக", ["எ = 10"], "எ", "அச்சிடு எ", 10, "ப_K[0]"),
]
program = [
    "ஃ ஒவ்வொரு கூட்டுச் சொல்லும், ஒவ்வொரு வகை மதிப்பின் மீதும் அதன் இரு பக்கமும்",
    "கட்டமைப்பு புள்ளி:\n    x = 1",
    "கட்டமைப்பு பெட்டகம்:\n    உள்ளே = 0",
    "செயல் ஒன்றுமில்லை():\n    விடு",
]
expected = []
for ki, kind in enumerate(kinds):
    program.append(f"ப_{ki} = [{kind[1]}]")
    for pname, setup, target, show, target_number, operand in compound_paths:
        program.append(f'அச்சிடு "== {kind[0]} {pname}"')
        expected.append(f"== {kind[0]} {pname}")
        for word, operation in compounds:
            lines = [line.replace("K", str(ki)) for line in setup]
            lines += [f"{target} {word} {operand.replace('K', str(ki))}", show]
            program += ["முயற்சி:"] + ["    " + line for line in lines] + ["பிடி பிழை:", "    அச்சிடு பிழை"]
            expected.append(compound_result(word, operation, kind, target_number, 2 if target_number is None else None))
write("compound_words_every_kind", program, expected)
