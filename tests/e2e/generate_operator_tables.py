# Writes tests/e2e/programs/prefix_words_every_kind/ (every prefix word and both
# conditional forms) and compound_words_every_kind/ (every compound word, with
# the value on either side), over a value of every kind, through every path by
# which a value known only at run time arrives; truth_among_integers_every_path/
# (a truth value held by a name also given integers, into both conditional
# forms) and joined_text_carried_on/ (a text joined to such a value, carried
# on and joined with a number). The expected output is written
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

# ---- A truth value among integers ----
# Names given exactly integers and truth values (a parameter called with
# both, a result, a field declared with 0), and the paths a value known only
# at run time takes from them, into both conditional forms whose other arm is
# a number or truth value known when compiling: a truth value prints as
# itself, never as 1 or 0.
choices = [
    "மெய் ? X : 0",
    "பொய் ? 0 : X",
    "மெய் ? X : பொய்",
    "மெய் எனில் X இல்லைஎனில் 0",
    "பொய் எனில் 0 இல்லைஎனில் X",
    "மெய் எனில் X இல்லைஎனில் மெய்",
]
# literal, how printing shows it
values = [("5", "5"), ("மெய்", "மெய்"), ("பொய்", "பொய்")]


def choice_cases(expr, printed, indent, assignable):
    program = [f"{indent}அச்சிடு {expr}", f'{indent}அச்சிடு {expr} கூட்டு "அ"']
    program += [f"{indent}அச்சிடு " + choice.replace("X", expr) for choice in choices]
    expected = [printed, printed + "அ"] + [printed] * len(choices)
    if assignable:
        program += [f'{indent}{expr} கூட்டிசேர் "ஆ"', f"{indent}அச்சிடு {expr}"]
        expected.append(printed + "ஆ")
    return program, expected


program = [
    "ஃ முழு எண்களும் நிலை மதிப்புகளும் பெறும் பெயர்கள், ஒவ்வொரு வழியாகவும் நிபந்தனை மதிப்பில்",
    "கட்டமைப்பு பெட்டகம்:\n    நிலை_உள்ளே = 0",
]
expected = []
# The parameter and the method's parameter: every value given to one function.
body, _ = choice_cases("ப", "", "    ", True)
program.append("செயல் கொடு(ப):\n" + "\n".join(body))
method, _ = choice_cases("ப", "", "        ", True)
program[-2] += "\n    செயல் காட்டு(தான், ப):\n" + "\n".join(method)
program.append("செயல் தா(n):\n    எனில் n சமம் 0:\n        திரும்பு 5\n    எனில் n சமம் 1:\n        திரும்பு மெய்\n"
               "    திரும்பு பொய்")
# Each path: (name, setup lines over LIT, N (the value's place in values) and K, the expression, assignable).
truth_paths = [
    ("செயல் முடிவு", ["மு_K = தா(N)"], "மு_K", True),
    ("பண்பு", ["பெ_K = பெட்டகம்()", "பெ_K.நிலை_உள்ளே = LIT"], "பெ_K.நிலை_உள்ளே", False),
    ("பண்பின் வழி லாம்டா", ["பெல_K = பெட்டகம்()", "பெல_K.நிலை_உள்ளே = LIT"], "லா(பெல_K.நிலை_உள்ளே)", False),
    ("பிடி மாறி", ["பி_K = பெட்டகம்()", "பி_K.நிலை_உள்ளே = LIT"], "பிழை", True),
    ("பட்டியல் உறுப்பு", ["ப_K = [LIT, 1]"], "ப_K[0]", False),
    ("மாறி", ["மா_K = 5", "மா_K = LIT"], "மா_K", True),
]
for vi, (literal, printed) in enumerate(values):
    for pname, setup, expr, assignable in truth_paths:
        program.append(f'அச்சிடு "== {printed} {pname}"')
        expected.append(f"== {printed} {pname}")
        program += [line.replace("LIT", literal).replace("N", str(vi)).replace("K", str(vi)) for line in setup]
        expr = expr.replace("K", str(vi))
        if expr == "பிழை":
            # The catch block's variable given the field's value.
            program += ["முயற்சி:", "    அச்சிடு 1 வகு 0", "பிடி பிழை:", f"    பிழை = பி_{vi}.நிலை_உள்ளே"]
            lines, out = choice_cases(expr, printed, "    ", assignable)
        elif expr.startswith("லா("):
            # A lambda's parameter, one lambda per form.
            lines, out = [], [printed]
            lines += [f"லா_{vi} = (y) => y", f"அச்சிடு லா_{vi}({expr[3:-1]})"]
            for ci, choice in enumerate(choices):
                lines += [f"லா_{vi}_{ci} = (y) => " + choice.replace("X", "y"), f"அச்சிடு லா_{vi}_{ci}({expr[3:-1]})"]
                out.append(printed)
        else:
            lines, out = choice_cases(expr, printed, "", assignable)
        program += lines
        expected += out
    program.append(f'அச்சிடு "== {printed} உள்ளீடு"')
    expected.append(f"== {printed} உள்ளீடு")
    program.append(f"கொடு({literal})")
    expected += choice_cases("ப", printed, "", True)[1]
    program.append(f'அச்சிடு "== {printed} செயல்முறை உள்ளீடு"')
    expected.append(f"== {printed} செயல்முறை உள்ளீடு")
    program.append(f"பெட்டகம்().காட்டு({literal})")
    expected += choice_cases("ப", printed, "", True)[1]
write("truth_among_integers_every_path", program, expected)

# ---- A joined text carried on ----
# A text joined to a value known only at run time is held as a dynamic value;
# every variable given it (in a loop, through a function's result or a
# conditional value) and joined again with a number holds a text, never the
# text's address taken for a number.
origins = [
    ("செயல் முடிவு", ['உ_K = "அ" கூட்டு அதே("ம")']),
    ("சுற்றில் லாம்டா", ['உ_K = "அ"', "சு_K = 0", "சுற்று சு_K சிறிது 1:",
                         '    உ_K = உ_K கூட்டு லா("ம")', "    சு_K கூட்டிசேர் 1"]),
    ("பட்டியல் உறுப்பு", ['ப_K = ["ம", 1]', 'உ_K = "அ" கூட்டு ப_K[0]']),
    ("பண்பு", ["பெ_K = பெட்டகம்()", 'பெ_K.உள்ளே = "ம"', 'உ_K = "அ" கூட்டு பெ_K.உள்ளே']),
]
# How the text goes on to V_K, over T (the joined text): each gives "அம1".
carriers = [
    ("ஒவ்வொன்றாக சுற்று", ["ஒவ்வொன்றாக சு இல் வரம்பு(2):", "    வ_K = T கூட்டு சு"], "அம1"),
    ("சுற்று", ["வ_K = T", "சு_K = 0", "சுற்று சு_K சிறிது 1:", "    வ_K = வ_K கூட்டு 1", "    சு_K கூட்டிசேர் 1"],
     "அம1"),
    ("செயல் முடிவு", ["வ_K = ஒட்டு(T, 1)"], "அம1"),
    ("நிபந்தனை மதிப்பு", ['வ_K = மெய் ? T கூட்டு 1 : "இ"'], "அம1"),
    ("நிபந்தனை மதிப்பு எனில்", ['வ_K = மெய் எனில் T இல்லைஎனில் "இ"'], "அம"),
]
program = [
    "ஃ இயக்கத்தில் மட்டும் தெரியும் மதிப்புடன் சேர்ந்த உரை, சுற்றுகளிலும் செயல் முடிவுகளிலும் சென்று எண்ணுடன் சேர்வது",
    "கட்டமைப்பு பெட்டகம்:\n    உள்ளே = 0",
    "செயல் அதே(v):\n    திரும்பு v",
    "செயல் ஒட்டு(t, n):\n    திரும்பு t கூட்டு n",
    "லா = (v) => v",
    "அதே(1.5)",
    "பெட்டகம்().உள்ளே = 2",
]
expected = []
for oi, (oname, setup) in enumerate(origins):
    for ci, (cname, carry, carried) in enumerate(carriers):
        key = f"{oi}_{ci}"
        program.append(f'அச்சிடு "== {oname}, {cname}"')
        expected.append(f"== {oname}, {cname}")
        program += [line.replace("K", key) for line in setup]
        program += [line.replace("T", f"உ_{key}").replace("K", key) for line in carry]
        v = f"வ_{key}"
        program += [f"அச்சிடு {v} கூட்டு 5", f"அச்சிடு 7 கூட்டு {v}", f"இ_{key} = {v} கூட்டு 2",
                    f"அச்சிடு இ_{key} கூட்டு 3", f"{v} கூட்டிசேர் 4", f"அச்சிடு {v}"]
        expected += [carried + "5", "7" + carried, carried + "23", carried + "4"]
write("joined_text_carried_on", program, expected)

# ---- Results of operators on a value known only at run time, carried on ----
# Every bit operator (the run-time value on either side), every prefix word
# and every bit compound word (the run-time value as target or as operand),
# over the number 2 arriving by every path and, as the measure, written as
# the constant 2; each result then goes into decimal arithmetic, a join, a
# comparison, a conditional value and compound assignments. Each line prints
# what the same expression gives with constants, never an address read as a number.
bit_words = [
    ("பெருக்குஇருமை", "பெஇசேர்", lambda a, b: a & b),
    ("கூட்டுஇருமை", "கூட்டுஇசேர்", lambda a, b: a | b),
    ("வேறுஇருமை", "வேஇசேர்", lambda a, b: a ^ b),
    ("இடதுஇருமை", "இடதுஇசேர்", lambda a, b: a << (b & 63)),
    ("வலதுஇருமை", "வலதுஇசேர்", lambda a, b: a >> (b & 63)),
]
prefix_words = [
    ("கழி", lambda v: -v),
    ("குறை", lambda v: -v),
    ("எதிர்இருமை", lambda v: ~v),
    ("மிகை", lambda v: v),
    ("இல்லை", lambda v: not v),
]
# Each operation: (setup lines over S (the value) and U (a name of its own), the result R, its value).
operations = []
for word, compound, operation in bit_words:
    operations.append(([], f"(390 {word} S)", operation(390, 2)))
    operations.append(([], f"(S {word} 3)", operation(2, 3)))
    operations.append(([f"இ_U = 390", f"இ_U {compound} S"], "இ_U", operation(390, 2)))
    operations.append(([f"இ_U = S", f"இ_U {compound} 3"], "இ_U", operation(2, 3)))
for word, operation in prefix_words:
    operations.append(([], f"({word} S)", operation(2)))


def shown_value(value):
    return truth_word(value) if isinstance(value, bool) else str(value)


# Each use: (lines over R and U, what they print for the result's value).
uses = [
    (["அ_U = 1.0 கூட்டு R", "அச்சிடு அ_U பெருக்கு அ_U"], lambda r: number_text((1.0 + r) ** 2)),
    (['அச்சிடு "அ" கூட்டு R'], lambda r: "அ" + shown_value(r)),
    (["அச்சிடு R பெரிது 3"], lambda r: truth_word(r > 3)),
    (["எ_U = 96.5 பெருக்கு R", "அச்சிடு (மெய் ? எ_U : 0.1) கூட்டு 1.0"], lambda r: number_text(96.5 * r + 1.0)),
    (["த_U = 2.5", "த_U கூட்டிசேர் R", "அச்சிடு த_U"], lambda r: number_text(2.5 + r)),
    (["ம_U = 7", "ம_U கழிசேர் R", "அச்சிடு ம_U கூட்டு 0.5"], lambda r: number_text(7 - r + 0.5)),
]
sources = [("மாறிலி", [], "2")] + [(name, [line.replace("LIT", "2") for line in setup], expr)
                                   for name, setup, expr in paths]
program = [
    "ஃ இயக்கத்தில் மட்டும் தெரியும் மதிப்பின் மீது ஒவ்வொரு இருமைச் சொல்லும் முன்னொட்டுச் சொல்லும், அவற்றின் முடிவு அடுத்த கணக்குகளில்",
    "கட்டமைப்பு பெட்டகம்:\n    உள்ளே = 0",
    'பெட்டகம்().உள்ளே = "அ"',
]
expected = []
for si, (sname, setup, expr) in enumerate(sources):
    program.append(f'அச்சிடு "== {sname}"')
    expected.append(f"== {sname}")
    program += [line.replace("K", str(si)) for line in setup]
    source = expr.replace("K", str(si))
    for oi, (osetup, result, value) in enumerate(operations):
        for ui, (lines, printed) in enumerate(uses):
            name = f"{si}_{oi}_{ui}"
            program += [line.replace("S", source).replace("U", name) for line in osetup]
            program += [line.replace("R", result.replace("S", source).replace("U", name)).replace("U", name)
                        for line in lines]
            expected.append(printed(value))
write("operator_results_carried_on", program, expected)
