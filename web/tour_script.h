// The report's script, examples/report.script, built into the page as the
// tour of the driver's stages.
#ifndef WEB_TOUR_SCRIPT_H
#define WEB_TOUR_SCRIPT_H

// Its text, as the file holds it (generated from the file at build time).
extern const char* const tour_script_text;

#endif
