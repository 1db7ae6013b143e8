# Writes tests/e2e/programs/every_kind_every_path/program.இர்வம்: a value of every
# kind through every path into every consumer. Every path of one kind must print
# the same block (a value made by each call compares unequal to the next call's).
kinds = [
    ("எண்", "7"), ("தசமம்", "2.5"), ("உரை", '"அ"'), ("நிலை", "பொய்"), ("பட்டியல்", "[1, 2]"),
    ("அகராதி", '{"க": 1}'), ("பொருள்", "புள்ளி()"), ("லாம்டா", "(n) => n கூட்டு 1"), ("நேரம்", "இப்போதுநேரம்()"),
]
# consumer name, template over X (the value expression); each is its own try block
consumers = [
    ("அச்சு", "அச்சிடு X"),
    ("இணைப்பு", 'அச்சிடு "<" கூட்டு X கூட்டு ">"'),
    ("கணக்கு", "அச்சிடு X பெருக்கு 2"),
    ("ஒப்பீடு", "அச்சிடு X சமம் X, \" \", X சமம் 7"),
    ("நிபந்தனை", 'எனில் X:\n        அச்சிடு "மெய்க்கிளை"\n    இல்லை:\n        அச்சிடு "பொய்க்கிளை"'),
    ("நீளம்", "அச்சிடு நீளம்(X)"),
    ("சாவி", 'சா = {}\n    சா[X] = 1\n    அச்சிடு நீளம்(சா)'),
]
# (kind, consumer) pairs the compiler refuses where the kind is known
# statically (the coded diagnostic ஞவ-303): left out of the static paths.
refused = set([(1, 5), (2, 2), (3, 5), (4, 2), (5, 2), (6, 2)]) | {(0, 5)}
kind_of_block = 0
def block(expr, indent="", static=None):
    out = []
    for ci, (cname, tmpl) in enumerate(consumers):
        if static is not None and (static, ci) in refused:
            continue
        # Length and map keys belong to texts and collections; a time value prints the clock.
        if kind_of_block not in (2, 4, 5) and ci in (5, 6):
            continue
        if kind_of_block == 8 and ci in (0, 1):
            continue
        body = tmpl.replace("X", expr)
        body = "\n".join(indent + line if i else line for i, line in enumerate(body.split("\n")))
        out.append(f'{indent}முயற்சி:\n{indent}    {body}\n{indent}பிடி பிழை:\n{indent}    அச்சிடு பிழை')
    return "\n".join(out)

prog = ["ஃ ஒவ்வொரு வகை மதிப்பும் ஒவ்வொரு வழியாக ஒவ்வொரு பயன்பாட்டுக்கு: ஒரே சரியான விடை அல்லது குறியிட்ட பிழை",
        "கட்டமைப்பு புள்ளி:\n    x = 1",
        "கட்டமைப்பு பெட்டகம்:\n    உள்ளே = 0"]
paths = ["மாறி", "மாற்றிய மாறி", "பட்டியல் உறுப்பு", "அகராதி மதிப்பு", "பண்பு", "உள்ளீடு", "திருப்பம்", "லாம்டா முடிவு", "சுற்று மாறி", "பிடி மாறி"]
for ki, (kname, lit) in enumerate(kinds):
    kind_of_block = ki
    prog.append(f"செயல் உள்ளீடு_{ki}(வ):\n    அச்சிடு \"== {kname} உள்ளீடு\"\n" + block("வ", "    ", ki))
    prog.append(f"செயல் திருப்பு_{ki}():\n    திரும்பு {lit}")
for ki, (kname, lit) in enumerate(kinds):
    kind_of_block = ki
    prog.append(f'அச்சிடு "== {kname} மாறி"\nமா_{ki} = {lit}\n' + block(f"மா_{ki}", "", ki))
    first = "0" if ki == 2 else '"முன்பு"'
    prog.append(f'அச்சிடு "== {kname} மாற்றிய மாறி"\nமமா_{ki} = {first}\nமமா_{ki} = {lit}\n' + block(f"மமா_{ki}"))
    prog.append(f'அச்சிடு "== {kname} பட்டியல் உறுப்பு"\nப_{ki} = [{lit}]\n' + block(f"ப_{ki}[0]"))
    prog.append(f'அச்சிடு "== {kname} அகராதி மதிப்பு"\nஅ_{ki} = {{"வ": {lit}}}\n' + block(f'அ_{ki}["வ"]'))
    prog.append(f'அச்சிடு "== {kname} பண்பு"\nபெ_{ki} = பெட்டகம்()\nபெ_{ki}.உள்ளே = {lit}\n' + block(f"பெ_{ki}.உள்ளே"))
    prog.append(f'உள்ளீடு_{ki}({lit})')
    prog.append(f'அச்சிடு "== {kname} திருப்பம்"\n' + block(f"திருப்பு_{ki}()", "", ki))
    prog.append(f'அச்சிடு "== {kname} லாம்டா முடிவு"\nலா_{ki} = () => {lit}\n' + block(f"லா_{ki}()"))
    prog.append(f'ஒவ்வொன்றாக சு_{ki} இல் [{lit}]:\n    அச்சிடு "== {kname} சுற்று மாறி"\n' + "    " + block(f"சு_{ki}", "    ").lstrip())
    prog.append(f'முயற்சி:\n    அச்சிடு 1 வகு 0\nபிடி பி_{ki}:\n    பி_{ki} = {lit}\n    அச்சிடு "== {kname} பிடி மாறி"\n' + "    " + block(f"பி_{ki}", "    ", ki if ki == 2 else None).lstrip())
import os
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "programs/every_kind_every_path/program.இர்வம்"), "w").write("\n".join(prog) + "\n")
