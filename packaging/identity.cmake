# The game's version and its desktop identity: one place for the binary's
# --version, the desktop entry, the AppStream file, the man page and the .deb.
set(GW_VERSION "1.0.0")
set(GW_RELEASE_DATE "2026-12-15")
# Reverse-DNS of the publisher's site (gravewake.example.org).
set(GW_APP_ID "org.example.gravewake.Gravewake")
