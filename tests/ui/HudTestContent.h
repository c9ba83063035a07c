/*
 * Holds two templates as JSON text: a display with overlay, retry prompt and menu window, and one
 * life icon. A test writes both into its template folder before it loads a scene; the icon has to
 * be stored as TestLife, the name that the display's lifePrefab gives. Components point to their
 * parts by object name and tests reach some by path, so a renamed object needs the same change in
 * both places. Retry, Menu and Caption start inactive. The tally tests count on the Bar's width of
 * 400 and the speed of 50.
 */
#pragma once
// A bare heads-up display for tests: every part the HUD's code needs, no looks.
inline const char* kTestHud = R"({"format": 1, "object": {"name": "HUD",
  "components": [{"type": "Canvas"}, {"type": "UIController", "coinCount": "Coins", "coinCountBG": "CoinsBG", "retryPopup": "Retry",
    "menuWindow": "Menu", "mainOverlay": "Overlay", "lifeContainer": "Lives", "lifePrefab": "TestLife"}],
  "children": [
    {"name": "Overlay", "children": [
      {"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "UIText"}]},
      {"name": "CoinsBG", "components": [{"type": "RectTransform"}, {"type": "UIText"}]},
      {"name": "Lives", "components": [{"type": "RectTransform"}, {"type": "HorizontalLayout"}]}]},
    {"name": "Retry", "active": false, "components": [{"type": "RetryPopup", "delayTillSpaceClick": 2}]},
    {"name": "Menu", "active": false, "components": [{"type": "MenuController", "gameOverContainer": "Over",
        "levelCompleteContainer": "Complete", "pauseContainer": "Pause", "mainBtnTxt": "MainLabel", "coinText": "PauseCoins",
        "lvlText": "LevelLabel", "totalCoinTxt": "Total", "settingsBtn": "Settings", "homeBtn": "Home", "replayBtn": "Replay",
        "levelCompleteController": "Tally"}],
     "children": [
      {"name": "Over"},
      {"name": "Pause", "children": [{"name": "PauseCoins", "components": [{"type": "UIText"}]}]},
      {"name": "Complete", "children": [
        {"name": "Tally", "components": [{"type": "LevelCompleteController", "coinText": "TallyCoins", "badgeImg": "Badge",
           "fillBar": "Bar", "levelCompleteText": "Caption", "speed": 50,
           "badge0": "dust", "badge1": "flyer", "badge2": "walker", "badge3": "riser"}],
         "children": [
          {"name": "TallyCoins", "components": [{"type": "UIText"}]},
          {"name": "Badge", "components": [{"type": "UIImage"}]},
          {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 20]}]},
          {"name": "Caption", "active": false}]}]},
      {"name": "MainLabel", "components": [{"type": "UIText"}]},
      {"name": "LevelLabel", "components": [{"type": "UIText"}]},
      {"name": "Total", "components": [{"type": "UIText"}]},
      {"name": "Settings"}, {"name": "Home"}, {"name": "Replay"}]}]}})";

// The object is called Life, but the display finds it by the name a test stores it under,
// TestLife.
inline const char* kTestLife = R"({"format": 1, "object": {"name": "Life", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]}]}})";
