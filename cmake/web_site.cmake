# Where `make web` leaves the browser game's site: the release build's tests
# play it and its packages carry it when it is there.
set(GW_WEB_SITE ${PROJECT_SOURCE_DIR}/build/web/game CACHE PATH "The browser game's site (make web)")
