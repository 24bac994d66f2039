// The match viewer: draws the show lines of a game log (or of a running
// match) on the field and, for a selected player, what its debug views say
// it believes, over the truth.  Plain DOM and SVG; nothing loaded from
// elsewhere.
"use strict";

const SVG = "http://www.w3.org/2000/svg";
const STEP_MS = 100; // one simulation step in real time
const CONE_RADIUS = 12;
const PLAYER_RADIUS = 1.0;
const GOALIE_FLAG = 0x8;

const state = {
  frames: [],
  teams: [null, null],
  live: false,
  index: 0,
  playing: false,
  speed: 1,
  following: true,
  selected: null, // [side, unum]
  beliefs: new Map(), // cycle -> the last debug record of that cycle
  viewers: new Set(),
  errors: [],
};

const $ = (id) => document.getElementById(id);

function el(name, attrs, parent) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
  if (parent) parent.appendChild(e);
  return e;
}

const coneCache = new Map();
function conePath(width) {
  if (!coneCache.has(width)) {
    const half = (width * Math.PI) / 360;
    const x = CONE_RADIUS * Math.cos(half);
    const y = CONE_RADIUS * Math.sin(half);
    coneCache.set(width, `M0 0 L${x.toFixed(3)} ${(-y).toFixed(3)} A${CONE_RADIUS} ${CONE_RADIUS} 0 ${width > 180 ? 1 : 0} 1 ${x.toFixed(3)} ${y.toFixed(3)} Z`);
  }
  return coneCache.get(width);
}

const playerNodes = new Map();
function playerNode(side, unum) {
  const key = side + unum;
  let g = playerNodes.get(key);
  if (!g) {
    g = el("g", { class: `player ${side}`, "data-side": side, "data-unum": unum }, $("players"));
    g.cone = el("path", { class: "cone" }, g);
    g.body = el("circle", { class: "body", r: PLAYER_RADIUS }, g);
    g.facing = el("line", { class: "facing", x1: PLAYER_RADIUS, y1: 0, x2: PLAYER_RADIUS + 0.9, y2: 0 }, g);
    const t = el("text", {}, g);
    t.textContent = unum;
    g.addEventListener("click", () => select(side, unum));
    playerNodes.set(key, g);
  }
  return g;
}

function teamName(i) {
  return state.teams[i] || (i === 0 ? "left" : "right");
}

function render() {
  const f = state.frames[state.index];
  $("timeline").max = Math.max(0, state.frames.length - 1);
  $("timeline").value = state.index;
  $("position").textContent = `${state.frames.length ? state.index + 1 : 0} / ${state.frames.length}`;
  $("team-l").textContent = teamName(0);
  $("team-r").textContent = teamName(1);
  if (!f) return;
  document.body.dataset.frame = state.index;
  $("score").textContent = `${f.s[0]} - ${f.s[1]}`;
  $("cycle").textContent = f.t;
  $("mode").textContent = f.m;
  const seen = new Set();
  for (const [side, unum, x, y, body, neck, width, flags] of f.p) {
    const g = playerNode(side, unum);
    seen.add(g);
    g.setAttribute("transform", `translate(${x} ${y})`);
    g.dataset.x = x;
    g.dataset.y = y;
    g.classList.toggle("off", flags === 0);
    g.classList.toggle("goalie", (flags & GOALIE_FLAG) !== 0);
    g.classList.toggle("selected", !!state.selected && state.selected[0] === side && state.selected[1] === unum);
    g.cone.setAttribute("d", conePath(width));
    g.cone.setAttribute("transform", `rotate(${body + neck})`);
    g.facing.setAttribute("transform", `rotate(${body})`);
  }
  for (const g of playerNodes.values()) g.style.display = seen.has(g) ? "" : "none";
  $("ball").setAttribute("cx", f.b[0]);
  $("ball").setAttribute("cy", f.b[1]);
  drawBeliefs(f);
}

function truthOf(f, side, unum) {
  return f.p.find((p) => p[0] === side && p[1] === unum);
}

function fmt(v, digits = 2) {
  return v === null || v === undefined ? "-" : Number(v).toFixed(digits);
}

function row(table, label, value) {
  const tr = table.insertRow();
  tr.insertCell().textContent = label;
  tr.insertCell().textContent = value;
}

// How far outside the believed region the truth may lie and still count as
// inside: the match report's 1 mm for the logs' rounding, and the half
// millimetre to which the page's true positions are rounded.
const REGION_MARGIN = 0.0015;

// Whether (x, y) lies inside the convex polygon of the corners (in order
// around it, either way round), or at most REGION_MARGIN outside it.
function regionHolds(corners, x, y) {
  const n = corners.length;
  let area = 0;
  for (let i = 0; i < n; i++) {
    const [ax, ay] = corners[i];
    const [bx, by] = corners[(i + 1) % n];
    area += ax * by - bx * ay;
  }
  const turn = area >= 0 ? 1 : -1;
  for (let i = 0; i < n; i++) {
    const [ax, ay] = corners[i];
    const [bx, by] = corners[(i + 1) % n];
    const length = Math.hypot(bx - ax, by - ay);
    if (length === 0) continue;
    const left = ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / length;
    if (turn * left < -REGION_MARGIN) return false;
  }
  return true;
}

function drawBeliefs(f) {
  const layer = $("beliefs");
  layer.replaceChildren();
  const info = $("belief-info");
  info.replaceChildren();
  if (!state.selected) return;
  const [side, unum] = state.selected;
  const truth = truthOf(f, side, unum);
  const rec = state.beliefs.get(f.t);
  if (!state.viewers.has(side + unum)) {
    info.textContent = "No debug views of this player were given.";
    return;
  }
  if (!rec) {
    info.textContent = `No debug view of cycle ${f.t}.`;
    return;
  }
  const [sx, sy, sbody, sneck] = rec.self;
  const table = document.createElement("table");
  table.className = "info";
  info.appendChild(table);
  row(table, "view of cycle", `${rec.t} (debug log line ${rec.line})`);
  // The region goes first, under the rest of the beliefs.
  let regionText = "none in this view";
  if (rec.region) {
    const held = truth ? regionHolds(rec.region, truth[2], truth[3]) : null;
    const region = el("polygon", { class: "region", points: rec.region.map(([x, y]) => `${x},${y}`).join(" ") }, layer);
    if (held === false) region.classList.add("missed");
    regionText = `${rec.region.length} corners, ${held === null ? "truth unknown" : held ? "truth inside" : "truth outside"}`;
  }
  if (truth) {
    el("line", { class: "error", x1: truth[2], y1: truth[3], x2: sx, y2: sy }, layer);
    row(table, "own position error", `${fmt(Math.hypot(sx - truth[2], sy - truth[3]))} m`);
    row(table, "body believed / true", `${fmt(sbody, 1)}° / ${fmt(truth[4], 1)}°`);
  }
  el("circle", { class: "self", cx: sx, cy: sy, r: PLAYER_RADIUS + 0.3 }, layer);
  row(table, "believed position", `${fmt(sx)}, ${fmt(sy)}`);
  row(table, "neck believed / true", `${fmt(sneck, 1)}° / ${truth ? fmt(truth[5], 1) : "-"}°`);
  row(table, "region", regionText);
  if (rec.ball) {
    el("line", { class: "ball-error", x1: f.b[0], y1: f.b[1], x2: rec.ball[0], y2: rec.ball[1] }, layer);
    el("circle", { class: "ball", cx: rec.ball[0], cy: rec.ball[1], r: 0.8 }, layer);
    row(table, "ball error", `${fmt(Math.hypot(rec.ball[0] - f.b[0], rec.ball[1] - f.b[1]))} m (accuracy ${rec.ballAccuracy})`);
  } else {
    row(table, "ball", "unknown");
  }
  const known = (list, cls) => {
    for (const [n, x, y] of list) {
      el("circle", { class: `known ${cls}`, cx: x, cy: y, r: 0.7 }, layer);
      if (n !== null) el("text", { x: x, y: y - 1.0 }, layer).textContent = n;
    }
  };
  known(rec.teammates, "mate");
  known(rec.opponents, "opp");
  known(rec.unknown.map(([x, y]) => [null, x, y]), "unknown");
  row(table, "known mates / opponents / unknown", `${rec.teammates.length} / ${rec.opponents.length} / ${rec.unknown.length}`);
  if (rec.targetPoint) {
    const [tx, ty] = rec.targetPoint;
    el("line", { class: "target", x1: tx - 0.8, y1: ty - 0.8, x2: tx + 0.8, y2: ty + 0.8 }, layer);
    el("line", { class: "target", x1: tx - 0.8, y1: ty + 0.8, x2: tx + 0.8, y2: ty - 0.8 }, layer);
    el("line", { class: "aim", x1: sx, y1: sy, x2: tx, y2: ty }, layer);
    row(table, "target point", `${fmt(tx)}, ${fmt(ty)}`);
  }
  if (rec.targetTeammate !== null) {
    const mate = rec.teammates.find((m) => m[0] === rec.targetTeammate);
    if (mate) el("line", { class: "aim", x1: sx, y1: sy, x2: mate[1], y2: mate[2] }, layer);
    row(table, "target teammate", rec.targetTeammate);
  }
  if (rec.message !== null) {
    const p = document.createElement("p");
    p.className = "message";
    p.textContent = rec.message;
    info.appendChild(document.createTextNode("message:"));
    info.appendChild(p);
  }
}

async function loadBeliefs() {
  if (!state.selected) return;
  const [side, unum] = state.selected;
  const response = await fetch(`/api/beliefs?side=${side}&unum=${unum}`);
  const records = await response.json();
  const map = new Map();
  for (const r of records) map.set(r.t, r);
  if (state.selected && state.selected[0] === side && state.selected[1] === unum) {
    state.beliefs = map;
    render();
  }
}

function select(side, unum) {
  const same = state.selected && state.selected[0] === side && state.selected[1] === unum;
  state.selected = same ? null : [side, unum];
  state.beliefs = new Map();
  $("selected-title").textContent = same ? "No player selected" : `${teamName(side === "l" ? 0 : 1)} ${unum}`;
  render();
  loadBeliefs().catch(showError);
}

function go(index) {
  state.index = Math.max(0, Math.min(state.frames.length - 1, index));
  state.following = state.index === state.frames.length - 1;
  render();
}

function setPlaying(on) {
  state.playing = on && state.frames.length > 0;
  $("play").textContent = state.playing ? "Pause" : "Play";
}

let lastTick = null;
let owed = 0;
function tick(now) {
  if (state.playing) {
    if (lastTick !== null) owed += ((now - lastTick) * state.speed) / STEP_MS;
    const steps = Math.floor(owed);
    if (steps > 0) {
      owed -= steps;
      if (state.index + steps >= state.frames.length - 1) {
        go(state.frames.length - 1);
        if (!state.live) setPlaying(false);
      } else {
        go(state.index + steps);
      }
    }
  } else {
    owed = 0;
  }
  lastTick = now;
  requestAnimationFrame(tick);
}

function showErrors() {
  const box = $("errors");
  box.hidden = state.errors.length === 0;
  box.textContent = state.errors.map((e) => `Bad input, showing everything before it: ${e}`).join("\n");
}

function showError(e) {
  state.errors.push(String(e));
  showErrors();
}

function followLive() {
  const source = new EventSource(`/api/live?from=${state.frames.length}`);
  source.onmessage = (event) => {
    const msg = JSON.parse(event.data);
    if (msg.error) {
      showError(msg.error);
      return;
    }
    const follow = state.following || state.frames.length === 0;
    state.frames.push(msg.frame);
    state.teams = msg.teams;
    if (follow) go(state.frames.length - 1);
    else render();
    $("live-state").textContent = `live: ${state.frames.length} steps`;
  };
  source.onerror = () => {
    $("live-state").textContent = "live: connection to the viewer lost, retrying";
  };
  setInterval(() => {
    if (state.selected) loadBeliefs().catch(() => {});
  }, 2000);
}

async function start() {
  $("play").addEventListener("click", () => setPlaying(!state.playing));
  $("step").addEventListener("click", () => { setPlaying(false); go(state.index + 1); });
  $("back").addEventListener("click", () => { setPlaying(false); go(state.index - 1); });
  $("timeline").addEventListener("input", (e) => go(Number(e.target.value)));
  $("speed").addEventListener("change", (e) => { state.speed = Number(e.target.value); });
  $("cones").addEventListener("change", (e) => document.body.classList.toggle("hide-cones", !e.target.checked));
  document.addEventListener("keydown", (e) => {
    if (e.target.tagName === "SELECT" || e.target.tagName === "INPUT") return;
    if (e.key === " ") { setPlaying(!state.playing); e.preventDefault(); }
    else if (e.key === "ArrowRight") { setPlaying(false); go(state.index + 1); }
    else if (e.key === "ArrowLeft") { setPlaying(false); go(state.index - 1); }
  });
  const response = await fetch("/api/match");
  const match = await response.json();
  state.frames = match.frames;
  state.teams = match.teams;
  state.live = match.live;
  state.errors = match.errors;
  state.viewers = new Set(match.viewers.map(([s, n]) => s + n));
  document.title = `${teamName(0)} - ${teamName(1)}`;
  showErrors();
  if (state.live) {
    $("live-state").textContent = state.frames.length ? `live: ${state.frames.length} steps` : "live: waiting for the simulator";
    state.index = Math.max(0, state.frames.length - 1);
    followLive();
  } else {
    state.following = false;
  }
  render();
  requestAnimationFrame(tick);
  window.viewerReady = true;
}

start().catch(showError);
