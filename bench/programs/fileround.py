# The file round-trip benchmark in Python: the same work as fileround.இர்வம். The lines are
# gathered in a list and joined once, Python's own fast form: adding to a Tamil str
# in a loop copies it every time here (seconds, not milliseconds).
import os

lines = []
i = 0
while i < 10000:
    lines.append("வரி " + str(i) + ": தமிழ் உரை ஒரு கோப்பில்\n")
    i += 1
text = "".join(lines)
with open("fileround.txt", "w", encoding="utf-8") as out:
    out.write(text)
print(0)
with open("fileround.txt", encoding="utf-8") as f:
    read = f.read()
lines = read.split("\n")
print(len(lines) - 1, os.path.getsize("fileround.txt"), lines[9999])
os.remove("fileround.txt")
print("மெய்")
