"""The start lights' "Go!": four cheerful children's voices, one drawn at random
at every green light."""

GO = [
    # a bright girl, rising
    {"name": "road-start-GO-1", "engine": "flite", "voice": "slt", "pitch": 300, "range": 60, "speed": 150,
     "parts": [{"text": "Go!", "effects": ["bend", "0.05,400,0.25"]}],
     "effects": ["pitch", "300", "reverb", "15", "50", "30"]},
    # a boy shouting twice
    {"name": "road-start-GO-2", "engine": "flite", "voice": "awb", "pitch": 150, "range": 50, "speed": 180,
     "parts": [{"text": "Go,", "gap": 0.04}, {"text": "go!", "pitch": 190, "effects": ["bend", "0.05,300,0.2"]}],
     "effects": ["pitch", "450", "reverb", "15", "50", "30"]},
    # a cheer: go go go!
    {"name": "road-start-GO-3", "engine": "flite", "voice": "slt", "pitch": 260, "range": 50, "speed": 200,
     "parts": [{"text": "Go,", "gap": 0.03}, {"text": "go,", "pitch": 290, "gap": 0.03},
               {"text": "go!", "pitch": 330, "effects": ["bend", "0.05,300,0.2"]}],
     "effects": ["pitch", "250", "reverb", "15", "50", "30"]},
    # a long, happy gooo!
    {"name": "road-start-GO-4", "engine": "flite", "voice": "rms", "speed": 80,
     "parts": [{"text": "Go!", "effects": ["bend", "0.05,500,0.4"]}],
     "effects": ["pitch", "500", "reverb", "20", "50", "35"]},
]


def lines():
    return GO
