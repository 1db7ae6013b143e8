# Writes the text-processing benchmark's input: about 1 MB of Tamil words separated by single spaces, the same every time.
import sys

SYLLABLES = ["க", "கா", "கி", "ங்", "ச", "சு", "டு", "ண", "த", "தி", "ந", "நா", "ப", "பு", "ம", "மொ", "ய", "ர",
             "ரு", "ல", "லை", "வ", "வீ", "ழ", "ழ்", "ள", "ளு", "ற", "று", "ன்"]
TARGET_BYTES = 1 << 20

x = 2024
def draw(limit):
    # A linear congruential sequence: the same words on every machine.
    global x
    x = (x * 1103515245 + 12345) % 2147483648
    return (x >> 8) % limit

# Two draws, the smaller kept: a few words are common, most are rare.
vocabulary = []
for k in range(4000):
    vocabulary.append("".join(SYLLABLES[draw(len(SYLLABLES))] for _ in range(2 + draw(4))))
words, size = [], 0
while size < TARGET_BYTES:
    word = vocabulary[min(draw(len(vocabulary)), draw(len(vocabulary)))]
    words.append(word)
    size += len(word.encode()) + 1
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write(" ".join(words))
