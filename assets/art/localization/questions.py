"""The parental gate's question, one picture per language folder, drawn from
the texts below with fonts that cover every script (Quicksand for Latin,
Greek and Cyrillic fall back through fontconfig to Noto, as do CJK, Hangul
and Thai)."""
from svgkit import INK, svg

QUESTIONS = {
    "Danish": "For voksne: hvad er svaret?",
    "Dutch": "Voor ouders: wat is het antwoord?",
    "English": "For grown-ups: what is the answer?",
    "Finnish": "Aikuisille: mikä on vastaus?",
    "French": "Pour les parents : quelle est la réponse ?",
    "German": "Für Eltern: Wie lautet die Antwort?",
    "Greek": "Για γονείς: ποια είναι η απάντηση;",
    "Italian": "Per i genitori: qual è la risposta?",
    "Norwegian": "For voksne: hva er svaret?",
    "Portuguese": "Para os pais: qual é a resposta?",
    "Portuguese-Brazil": "Para os pais: qual é a resposta?",
    "Russian": "Для родителей: какой ответ?",
    "Spanish": "Para padres: ¿cuál es la respuesta?",
    "Swedish": "För vuxna: vad är svaret?",
    "Vietnamese": "Dành cho phụ huynh: đáp án là gì?",
    "Indonesian": "Untuk orang tua: berapa jawabannya?",
    "Chinese-Traditional": "家長專用：答案是多少？",
    "Chinese-Simplified": "家长专用：答案是多少？",
    "Korean": "부모님께: 정답은 무엇일까요?",
    "Malay": "Untuk ibu bapa: apakah jawapannya?",
    "Thai": "สำหรับผู้ปกครอง: คำตอบคืออะไร?",
    "Japanese": "保護者の方へ：答えはいくつ？",
    "Turkish": "Ebeveynler için: cevap nedir?",
}

# Fonts by script; fontconfig takes the first that has a glyph.
FAMILIES = {
    "Chinese-Traditional": "Noto Sans CJK TC",
    "Chinese-Simplified": "Noto Sans CJK SC",
    "Japanese": "Noto Sans CJK JP",
    "Korean": "Noto Sans CJK KR",
    "Thai": "Noto Sans Thai",
}

W, H = 560, 72


def _escape(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def question(folder: str) -> str:
    text = _escape(QUESTIONS[folder])
    family = FAMILIES.get(folder, "Quicksand, Noto Sans")
    # Long sentences get a smaller size so every language fits the same strip:
    # an average glyph is about half an em wide in Latin, Greek, Cyrillic and
    # Thai, a whole em in CJK and Hangul.
    em = 0.5 if folder == "Thai" else (1.0 if folder in FAMILIES else 0.57)
    size = min(34.0, (W - 24) / (len(QUESTIONS[folder]) * em))
    common = (f'x="{W / 2}" y="{H / 2}" text-anchor="middle" dominant-baseline="central" '
              f'font-family="{family}" font-weight="bold" font-size="{size:.1f}"')
    return svg(W, H,
               f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="7" stroke-linejoin="round" '
               f'opacity="0.12" transform="translate(0 3)">{text}</text>'
               f'<text {common} fill="#5A3E9E" stroke="#5A3E9E" stroke-width="1.5" '
               f'stroke-linejoin="round">{text}</text>')


def pictures():
    return {f"{folder}/parents-txt.png": question(folder) for folder in QUESTIONS}
