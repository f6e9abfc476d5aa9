"""The UI scene's reporting services: the analytics reporter (watching the puzzle manager), the
store review manager with its app-start trigger, and the four-finger feedback gesture.

Imported by ui_scene.py, which places these objects at the root of the UI scene.
"""


def comp(type_name, fields=None):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def reporting_objects():
    return [{
        "name": "Reporting",
        "components": [
            comp("Trovask.Vorn.AnalyticsManager", {"puzzleManager": "PuzzleManager#Trovask.Vorn.PuzzleManager"}),
            comp("Trovask.Vorn.InAppRatingManager"),
            comp("Trovask.Vorn.InAppRatingRequestAppStart", {"appStartCount": 3, "saveID": "AppStartCount"}),
            comp("Trovask.Vorn.FeedbackFormTrigger"),
        ],
    }]
