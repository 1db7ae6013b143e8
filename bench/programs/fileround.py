# The file round-trip benchmark in Python: the same work as fileround.இர்வம், step for step.
import os

text = ""
i = 0
while i < 10000:
    text = text + "வரி " + str(i) + ": தமிழ் உரை ஒரு கோப்பில்\n"
    i += 1
with open("fileround.txt", "w", encoding="utf-8") as out:
    out.write(text)
print(0)
with open("fileround.txt", encoding="utf-8") as f:
    read = f.read()
lines = read.split("\n")
print(len(lines) - 1, os.path.getsize("fileround.txt"), lines[9999])
os.remove("fileround.txt")
print("மெய்")
