// What a learner takes away from the page: the session as a script that
// deque-explore runs to the same queue, the link, and the drawing as SVG
// or PNG, with the narration as its caption when asked. Everything is made
// from what the page already shows; nothing is asked of the network.

const SVG_NS = "http://www.w3.org/2000/svg";
// The drawing's styles come from the page's style sheet; a file taken away
// carries them on its elements, in the colours of the scheme shown.
const CARRIED_STYLES = [
  "fill",
  "fill-opacity",
  "stroke",
  "stroke-width",
  "stroke-dasharray",
  "opacity",
  "font-family",
  "font-size",
  "font-weight",
  "text-anchor",
];
const CAPTION_LINE_HEIGHT = 18;
const CAPTION_FONT_SIZE = 13;
// A PNG for slides: twice the drawing's own units, so text stays sharp.
const PNG_SCALE = 2;

const byId = (id) => document.getElementById(id);

// The lines that bring a new queue to the one shown, as a script for
// deque-explore: one command a line, after a comment saying what it is.
export function sessionScript(lines) {
  return ["# A session of the deque-explore page: deque-explore runs it to the same queue.", ...lines, ""].join("\n");
}

function download(name, blob) {
  const address = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = address;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has been handed to the browser by now; the address is let
  // go once the page is back to its own work.
  window.setTimeout(() => URL.revokeObjectURL(address), 0);
}

// A copy of the drawing that stands alone: its styles carried on its
// elements, its background drawn, and the caption's lines below it.
export function standaloneDrawing(svg, caption) {
  const copy = svg.cloneNode(true);
  const originals = [svg, ...svg.querySelectorAll("*")];
  const copies = [copy, ...copy.querySelectorAll("*")];
  originals.forEach((original, at) => {
    const style = window.getComputedStyle(original);
    const declared = CARRIED_STYLES.map((name) => `${name}: ${style.getPropertyValue(name)}`).join("; ");
    copies[at].setAttribute("style", declared);
  });
  // What makes a slot a control on the page means nothing in a file.
  for (const control of copy.querySelectorAll("[tabindex]")) {
    control.removeAttribute("tabindex");
    control.removeAttribute("data-position");
  }
  const [x, y, width, height] = svg.getAttribute("viewBox").split(" ").map(Number);
  const widest = caption.reduce((most, line) => Math.max(most, line.length * CAPTION_FONT_SIZE * 0.62 + 16), 0);
  const fullWidth = Math.max(width, widest);
  const fullHeight = height + (caption.length > 0 ? caption.length * CAPTION_LINE_HEIGHT + 12 : 0);
  copy.setAttribute("xmlns", SVG_NS);
  copy.setAttribute("viewBox", `${x} ${y} ${fullWidth} ${fullHeight}`);
  copy.setAttribute("width", String(fullWidth));
  copy.setAttribute("height", String(fullHeight));
  copy.removeAttribute("class");
  const background = document.createElementNS(SVG_NS, "rect");
  Object.entries({ x, y, width: fullWidth, height: fullHeight }).forEach(([name, value]) =>
    background.setAttribute(name, String(value)),
  );
  background.setAttribute("fill", window.getComputedStyle(document.body).getPropertyValue("background-color"));
  copy.prepend(background);
  const text = window.getComputedStyle(document.body).getPropertyValue("color");
  caption.forEach((line, at) => {
    const element = document.createElementNS(SVG_NS, "text");
    element.setAttribute("x", String(x + 8));
    element.setAttribute("y", String(y + height + 12 + (at + 1) * CAPTION_LINE_HEIGHT - 4));
    element.setAttribute(
      "style",
      `fill: ${text}; font-size: ${CAPTION_FONT_SIZE}px; font-family: ui-monospace, "DejaVu Sans Mono", monospace`,
    );
    element.setAttribute("class", "caption");
    element.textContent = line;
    copy.append(element);
  });
  return copy;
}

// The standalone drawing drawn on a canvas, from a data: address (the only
// kind of image the page's policy lets it load).
function pngOf(svgText, width, height) {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = Math.ceil(width * PNG_SCALE);
      canvas.height = Math.ceil(height * PNG_SCALE);
      const context = canvas.getContext("2d");
      context.scale(PNG_SCALE, PNG_SCALE);
      context.drawImage(image, 0, 0, width, height);
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("the canvas made no image"))), "image/png");
    };
    image.onerror = () => reject(new Error("the drawing could not be read as an image"));
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svgText)}`;
  });
}

// Wires the section's buttons. `session` is the page's session, whose
// lines and shown count say which queue is drawn; `withDrawing(use)`
// answers use(svg) for the drawing to take away (see
// Page.withDrawingTakenAway); `fragment()` is the address's part after the
// "#" that reopens the page as it is shown, its mode included.
export function wireTakeaway(session, withDrawing, fragment) {
  const status = byId("takeaway-status");
  const tell = (text) => {
    status.textContent = text;
  };
  const drawing = () => {
    const caption = byId("takeaway-caption").checked
      ? [...byId("narration").children].map((line) => line.textContent)
      : [];
    return withDrawing((svg) => standaloneDrawing(svg, caption));
  };
  byId("takeaway-script").addEventListener("click", () => {
    const lines = session.lines.slice(0, session.shown);
    download("deque-session.script", new Blob([sessionScript(lines)], { type: "text/plain" }));
    tell(`Downloaded deque-session.script: ${lines.length} lines; run it with deque-explore deque-session.script`);
  });
  byId("takeaway-link").addEventListener("click", async () => {
    try {
      // The session's own link: the address may not have taken a long one yet.
      await navigator.clipboard.writeText(`${window.location.href.split("#")[0]}${fragment()}`);
      tell("The link is copied");
    } catch (error) {
      tell(`The link could not be copied (${error.message}); copy it from the address bar`);
    }
  });
  byId("takeaway-svg").addEventListener("click", () => {
    const text = new XMLSerializer().serializeToString(drawing());
    download("deque-drawing.svg", new Blob([text], { type: "image/svg+xml" }));
    tell("Downloaded deque-drawing.svg");
  });
  byId("takeaway-png").addEventListener("click", async () => {
    const svg = drawing();
    try {
      const text = new XMLSerializer().serializeToString(svg);
      const blob = await pngOf(text, Number(svg.getAttribute("width")), Number(svg.getAttribute("height")));
      download("deque-drawing.png", blob);
      tell("Downloaded deque-drawing.png");
    } catch (error) {
      tell(`The PNG could not be made: ${error.message}`);
    }
  });
}
