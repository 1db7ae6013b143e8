// The keys of a web application's page header, spelt once for its reader, the generator and the web build.
#pragma once

namespace header_key {

inline constexpr char kTitle[] = "இணைய_தலைப்பு";              // the document's title (text)
inline constexpr char kBackground[] = "பின்னணி";              // the page's colour
inline constexpr char kIcon[] = "சின்னம்";                    // the favicon's file (text)
inline constexpr char kBackgroundImage[] = "பின்னணிபடம்";     // a file (text)
inline constexpr char kBackgroundVideo[] = "பின்னணிகாணொளி";   // a file (text)
inline constexpr char kResponsive[] = "ரெஸ்பான்சிவ்";          // a truth

// The header keys that name a file the site carries.
inline constexpr const char* kAssetKeys[] = {kIcon, kBackgroundImage, kBackgroundVideo};

}  // namespace header_key
