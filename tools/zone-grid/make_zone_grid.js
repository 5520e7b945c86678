#!/usr/bin/env node
// Makes src/zones/zone_grid_table.inc: a quadtree over the globe that tells,
// for a latitude and longitude, the IANA zones in use at the point and the
// other zones within about ten kilometres.
//
// The boundaries are timezone-boundary-builder's (from OpenStreetMap data,
// ODbL, "© OpenStreetMap contributors") as the npm package geo-tz ships them
// in its comprehensive dataset ("geo-tz/all"), whose zones are those of
// zone.tab. Its version is pinned in package.json and package-lock.json.
//
// The generated table is committed together with this script, so neither the
// build nor CI needs Node.js or geo-tz's 30 MB of boundaries, and a change of
// the table shows in review. Run again after changing the pinned geo-tz or
// the figures below, and check the result against geo-tz:
//
//   cd tools/zone-grid && npm ci && node make_zone_grid.js
//   node make_zone_grid.js --check 20000
//       the committed table against geo-tz at random points on land
//   node make_zone_grid.js --zone-tab /usr/share/zoneinfo/zone.tab [--check]
//       geo-tz's zone names against zone.tab's [and the table at its places]
//   node make_zone_grid.js --places <places.json>
//       the table against geo-tz at a list of places (name, lat, lng), such
//       as GeoNames' populated places
//
// How the tree is made:
// - Its cells are those of geo-tz's own index (the same box, split at the
//   same midpoints), so a cell that geo-tz knows to lie in one zone, or at
//   sea, is taken whole without sampling.
// - A cell where geo-tz needs its polygons is split while zone boundaries
//   cross it, down to MAX_DEPTH (cells of 1.2 km north-south, 2.4 km east-
//   west at the equator); a cell no boundary crosses takes the zone at its
//   centre, as geo-tz finds it, and so does a smallest cell on a boundary.
//   The polygons are clipped to geo-tz's cells; those clip edges are no
//   boundaries and are left out.
// - At sea there is no zone (geo-tz's Etc/ zones). Where one zone meets only
//   the sea, cells stop splitting at COAST_DEPTH and the whole cell takes
//   that zone: a chart at sea is one far from any coast.
// - The zones within reach: every zone present within REACH_KM of the cell
//   of REACH_DEPTH that holds the point (about 19 by 10 km at the equator,
//   narrower towards the poles), found on a raster of PRESENCE_DEPTH cells.
//   So no zone within REACH_KM of the point is missed, and a zone named is
//   at most REACH_KM plus the sizes of the two cells away.
'use strict';

const fs = require('fs');
const path = require('path');
const { decode } = require('geobuf');
const Pbf = require('pbf');
const { find } = require('geo-tz/all');

const MAX_DEPTH = 14;
const COAST_DEPTH = 11;
const REACH_DEPTH = 11;
const PRESENCE_DEPTH = 13;
const PALETTE_DEPTH = 10;
const REACH_KM = 10;

const KM_PER_DEGREE = 111.2;
// geo-tz's root box: it moves the poles and the date line just inside.
const ROOT = { top: 89.9999, bottom: -89.9999, left: -179.9999, right: 179.9999 };
// Coordinates in geo-tz's polygons have six decimals.
const CLIP_TOLERANCE = 2e-6;

// geo-tz exports no path to its data; it sits beside its dist folder.
const geoTzFolder = path.join(path.dirname(require.resolve('geo-tz/all')), '..');
const dataFolder = process.env.GEO_TZ_DATA_PATH || path.join(geoTzFolder, 'data');
const outputPath = path.join(__dirname, '..', '..', 'src', 'zones', 'zone_grid_table.inc');
const geoTzVersion = require(path.join(geoTzFolder, 'package.json')).version;
const index = JSON.parse(fs.readFileSync(path.join(dataFolder, 'timezones.geojson.index.json'), 'utf8'));

// The zones of the table: geo-tz's, less the Etc/ zones it names at sea.
const zoneNames = index.timezones.filter((name) => !name.startsWith('Etc/')).sort();
const zoneNumbers = new Map(zoneNames.map((name, number) => [name, number]));

// Sets of zones, kept as numbers: set 0 is no zone (at sea). The zones at a
// point keep geo-tz's order, the boundary data's own (Asia/Urumqi before
// Asia/Shanghai in Xinjiang); a union of zones nearby is sorted.
const zoneSets = [[]];
const zoneSetNumbers = new Map([['', 0]]);
function zoneSetOf(names, inGivenOrder = false) {
  const zones = [...new Set(names.filter((name) => zoneNumbers.has(name)).map((name) => zoneNumbers.get(name)))];
  if (!inGivenOrder) zones.sort((a, b) => a - b);
  const key = zones.join(',');
  if (!zoneSetNumbers.has(key)) {
    zoneSetNumbers.set(key, zoneSets.length);
    zoneSets.push(zones);
  }
  return zoneSetNumbers.get(key);
}
const unions = new Map();
function unionOf(a, b) {
  if (a === b || b === 0) return a;
  if (a === 0) return b;
  const key = a < b ? a * 1048576 + b : b * 1048576 + a;
  let union = unions.get(key);
  if (union === undefined) {
    union = zoneSetOf([...zoneSets[a], ...zoneSets[b]].map((zone) => zoneNames[zone]));
    unions.set(key, union);
  }
  return union;
}
function differenceOf(a, b) {
  const taken = new Set(zoneSets[b]);
  return zoneSets[a].filter((zone) => !taken.has(zone));
}

function childBoxes(box) {
  const midLat = (box.top + box.bottom) / 2;
  const midLon = (box.left + box.right) / 2;
  return [
    { top: box.top, bottom: midLat, left: midLon, right: box.right },
    { top: box.top, bottom: midLat, left: box.left, right: midLon },
    { top: midLat, bottom: box.bottom, left: box.left, right: midLon },
    { top: midLat, bottom: box.bottom, left: midLon, right: box.right },
  ];
}
const CHILD_KEYS = ['a', 'b', 'c', 'd'];

function zonesAtCentre(box) {
  return zoneSetOf(find((box.top + box.bottom) / 2, (box.left + box.right) / 2), true);
}

// The presence raster: for each cell of PRESENCE_DEPTH, the set of zones in it.
const presenceSide = 2 ** PRESENCE_DEPTH;
const presence = new Int32Array(presenceSide * presenceSide);
const presenceCellHeight = (ROOT.top - ROOT.bottom) / presenceSide;
const presenceCellWidth = (ROOT.right - ROOT.left) / presenceSide;
function presenceRow(latitude) {
  return Math.min(presenceSide - 1, Math.max(0, Math.floor((latitude - ROOT.bottom) / presenceCellHeight)));
}
function presenceColumn(longitude) {
  return Math.min(presenceSide - 1, Math.max(0, Math.floor((longitude - ROOT.left) / presenceCellWidth)));
}
function markPresence(box, zoneSet) {
  if (zoneSet === 0) return;
  // A cell of the tree covers whole raster cells, or lies inside one: half a
  // raster cell, or half the box, in from its edges finds them.
  const inHeight = Math.min(presenceCellHeight, box.top - box.bottom) / 2;
  const inWidth = Math.min(presenceCellWidth, box.right - box.left) / 2;
  const lastRow = presenceRow(box.top - inHeight);
  const lastColumn = presenceColumn(box.right - inWidth);
  for (let row = presenceRow(box.bottom + inHeight); row <= lastRow; row++) {
    for (let column = presenceColumn(box.left + inWidth); column <= lastColumn; column++) {
      const cell = row * presenceSide + column;
      presence[cell] = unionOf(presence[cell], zoneSet);
    }
  }
}

// The boundary segments of one of geo-tz's polygon cells, clip edges left out.
function boundarySegments(node, box) {
  const buffer = Buffer.alloc(node.len);
  const file = fs.openSync(path.join(dataFolder, 'timezones.geojson.geo.dat'), 'r');
  fs.readSync(file, buffer, 0, node.len, node.pos);
  fs.closeSync(file);
  const features = decode(new Pbf(buffer)).features;
  const ends = [];
  const zones = [];
  const onEdge = (a, b, edge) => Math.abs(a - edge) < CLIP_TOLERANCE && Math.abs(b - edge) < CLIP_TOLERANCE;
  for (const feature of features) {
    const zoneSet = zoneSetOf([feature.properties.tzid]);
    if (zoneSet === 0) continue;
    const polygons = feature.geometry.type === 'Polygon' ? [feature.geometry.coordinates] : feature.geometry.coordinates;
    for (const ring of polygons.flat()) {
      for (let i = 1; i < ring.length; i++) {
        const [x1, y1] = ring[i - 1];
        const [x2, y2] = ring[i];
        if (onEdge(y1, y2, box.top) || onEdge(y1, y2, box.bottom) || onEdge(x1, x2, box.left) || onEdge(x1, x2, box.right)) {
          continue;
        }
        ends.push(Math.min(x1, x2), Math.max(x1, x2), Math.min(y1, y2), Math.max(y1, y2));
        zones.push(zoneSet);
      }
    }
  }
  return { bounds: Float64Array.from(ends), zones: Int32Array.from(zones) };
}

const leaf = (zoneSet) => ({ zoneSet });

// A cell inside one of geo-tz's polygon cells; `crossing` lists the segments
// that may cross it.
function splitAlongBoundaries(box, depth, segments, crossing) {
  const inside = [];
  const zonesCrossing = new Set();
  for (const segment of crossing) {
    const at = segment * 4;
    if (segments.bounds[at] <= box.right && segments.bounds[at + 1] >= box.left &&
        segments.bounds[at + 2] <= box.top && segments.bounds[at + 3] >= box.bottom) {
      inside.push(segment);
      zonesCrossing.add(segments.zones[segment]);
    }
  }
  if (inside.length === 0) {
    const zoneSet = zonesAtCentre(box);
    markPresence(box, zoneSet);
    return leaf(zoneSet);
  }
  let crossingSet = 0;
  for (const zoneSet of zonesCrossing) crossingSet = unionOf(crossingSet, zoneSet);
  if (depth === MAX_DEPTH) {
    const atCentre = zonesAtCentre(box);
    markPresence(box, unionOf(crossingSet, atCentre));
    return leaf(atCentre);
  }
  if (depth >= COAST_DEPTH && zonesCrossing.size === 1) {
    // One zone's boundary alone: its coast, unless another zone overlaps it
    // here (disputed land), which needs the boundary followed.
    const atCentre = zonesAtCentre(box);
    if (atCentre === 0 || atCentre === crossingSet) {
      markPresence(box, crossingSet);
      return leaf(crossingSet);
    }
  }
  return { children: childBoxes(box).map((child) => splitAlongBoundaries(child, depth + 1, segments, inside)) };
}

function buildFromIndex(node, box, depth) {
  if (node === undefined) return leaf(0);
  if (Array.isArray(node)) {
    const zoneSet = zoneSetOf(node.map((number) => index.timezones[number]), true);
    markPresence(box, zoneSet);
    return leaf(zoneSet);
  }
  if (node.pos >= 0 && node.len) {
    const segments = boundarySegments(node, box);
    const all = Array.from(segments.zones.keys());
    return splitAlongBoundaries(box, depth, segments, all);
  }
  const boxes = childBoxes(box);
  return { children: CHILD_KEYS.map((key, i) => buildFromIndex(node[key], boxes[i], depth + 1)) };
}

// Four leaves of one zone set become one; past COAST_DEPTH, so do leaves of
// one zone set and the sea.
function merge(node, depth) {
  if (!node.children) return node;
  node.children = node.children.map((child) => merge(child, depth + 1));
  if (!node.children.every((child) => !child.children)) return node;
  const sets = new Set(node.children.map((child) => child.zoneSet));
  if (sets.size === 1) return leaf(node.children[0].zoneSet);
  if (depth >= COAST_DEPTH && sets.size === 2 && sets.has(0)) return leaf([...sets].find((set) => set !== 0));
  return node;
}

// The zones present within REACH_KM of a box, as a set number.
function zonesWithinReach(box) {
  const latitudeMargin = REACH_KM / KM_PER_DEGREE;
  const top = Math.min(ROOT.top, box.top + latitudeMargin);
  const bottom = Math.max(ROOT.bottom, box.bottom - latitudeMargin);
  const widest = Math.cos((Math.max(Math.abs(top), Math.abs(bottom)) * Math.PI) / 180);
  const longitudeMargin = REACH_KM / (KM_PER_DEGREE * Math.max(widest, 1e-9));
  let firstColumn;
  let lastColumn;
  if (box.right - box.left + 2 * longitudeMargin >= 360) {
    firstColumn = 0;
    lastColumn = presenceSide - 1;
  } else {
    // Columns past the date line wrap around.
    firstColumn = Math.floor((box.left - longitudeMargin - ROOT.left) / presenceCellWidth);
    lastColumn = Math.floor((box.right + longitudeMargin - ROOT.left) / presenceCellWidth);
  }
  let found = 0;
  const lastRow = presenceRow(top);
  for (let row = presenceRow(bottom); row <= lastRow; row++) {
    for (let column = firstColumn; column <= lastColumn; column++) {
      const wrapped = ((column % presenceSide) + presenceSide) % presenceSide;
      found = unionOf(found, presence[row * presenceSide + wrapped]);
    }
  }
  return found;
}

// Splits leaves down to REACH_DEPTH where other zones are within reach, and
// gives every leaf the zones within reach of its cell of REACH_DEPTH.
function addReach(node, box, depth, reach) {
  if (depth === REACH_DEPTH) reach = zonesWithinReach(box);
  if (!node.children) {
    if (reach !== undefined) return { zoneSet: node.zoneSet, nearby: differenceOf(reach, node.zoneSet) };
    if (differenceOf(zonesWithinReach(box), node.zoneSet).length === 0) return { zoneSet: node.zoneSet, nearby: [] };
    node = { children: [0, 1, 2, 3].map(() => leaf(node.zoneSet)) };
  }
  const boxes = childBoxes(box);
  const children = node.children.map((child, i) => addReach(child, boxes[i], depth + 1, reach));
  // Four leaves alike in both their zones at the point and within reach
  // are one.
  const key = (child) => (child.children ? undefined : child.zoneSet + '|' + child.nearby.join(','));
  if (children.every((child) => key(child) !== undefined && key(child) === key(children[0]))) return children[0];
  return { children };
}

// Level order: the root, then the children of each inner node in turn, four
// side by side. A bit a node tells whether it is inner (kZoneGridInnerWords,
// with the count of inner nodes before each run of 256 nodes in
// kZoneGridInnerBefore); the children of the k-th inner node (counting from
// 0) are the nodes 1 + 4k to 4 + 4k, and the j-th node that is a leaf is the
// j-th leaf.
// A leaf down to PALETTE_DEPTH holds the start of its zones in
// kZoneGridLeafZones (kZoneGridLeaves). The leaves below it, most of the
// tree, only tell apart the few kinds of leaves in their cell of
// PALETTE_DEPTH: each is four bits (kZoneGridDeepLeaves), a choice in that
// cell's palette (kZoneGridPalettes, found by kZoneGridCellPalettes).
function encode(root) {
  const innerBits = [];
  const leaves = [];
  const deepLeaves = [];
  const leafZones = [];
  const leafStarts = new Map();
  const cellPalettes = [];
  let firstCellInner = 0;
  let maxAtPoint = 0;
  let maxNearby = 0;
  const leafStart = (node) => {
    const atPoint = zoneSets[node.zoneSet];
    const key = atPoint.join(',') + '|' + node.nearby.join(',');
    if (!leafStarts.has(key)) {
      leafStarts.set(key, leafZones.length);
      leafZones.push(atPoint.length, ...atPoint, node.nearby.length, ...node.nearby);
      maxAtPoint = Math.max(maxAtPoint, atPoint.length);
      maxNearby = Math.max(maxNearby, node.nearby.length);
    }
    return leafStarts.get(key);
  };
  let depth = 0;
  let inner = 0;
  for (let level = [{ node: root }]; level.length > 0; depth++) {
    if (depth === PALETTE_DEPTH) firstCellInner = inner;
    const next = [];
    for (const { node, palette } of level) {
      innerBits.push(node.children ? 1 : 0);
      if (node.children) {
        inner++;
        let cellPalette = palette;
        if (depth === PALETTE_DEPTH) {
          cellPalette = [];
          cellPalettes.push(cellPalette);
        }
        next.push(...node.children.map((child) => ({ node: child, palette: cellPalette })));
      } else if (depth <= PALETTE_DEPTH) {
        leaves.push(leafStart(node));
      } else {
        const start = leafStart(node);
        if (!palette.includes(start)) palette.push(start);
        deepLeaves.push({ palette, start });
      }
    }
    level = next;
  }
  if (leafZones.length > 65535) throw new Error('the zones of the leaves need more than 16 bits');
  if (cellPalettes.some((palette) => palette.length > 16)) throw new Error('a cell has more than 16 kinds of leaves: ' + Math.max(...cellPalettes.map((p) => p.length)));
  // Sorted, the same kinds of leaves make the same palette, kept once.
  for (const palette of cellPalettes) palette.sort((a, b) => a - b);
  const palettes = [];
  const paletteStarts = new Map();
  const cellPaletteStarts = cellPalettes.map((palette) => {
    const key = palette.join(',');
    if (!paletteStarts.has(key)) {
      paletteStarts.set(key, palettes.length);
      palettes.push(palette.length, ...palette);
    }
    return paletteStarts.get(key);
  });
  if (palettes.length > 65535) throw new Error('the palettes need more than 16 bits');
  const deepLeafBytes = [];
  const choices = deepLeaves.map(({ palette, start }) => palette.indexOf(start));
  for (let i = 0; i < choices.length; i += 2) deepLeafBytes.push(choices[i] | ((choices[i + 1] || 0) << 4));
  const innerWords = [];
  const innerBefore = [];
  let counted = 0;
  for (let i = 0; i < innerBits.length; i += 64) {
    if (i % 256 === 0) innerBefore.push(counted);
    let word = 0n;
    for (let bit = 0; bit < 64 && i + bit < innerBits.length; bit++) {
      if (innerBits[i + bit]) {
        word |= 1n << BigInt(bit);
        counted++;
      }
    }
    innerWords.push(word);
  }
  return { nodeCount: innerBits.length, innerWords, innerBefore, leaves, deepLeafBytes, deepLeafCount: deepLeaves.length,
           cellPaletteStarts, firstCellInner, palettes, leafZones, depth: depth - 1, maxAtPoint, maxNearby,
           leafCount: leafStarts.size };
}

function wrapped(values, perLine) {
  const lines = [];
  for (let i = 0; i < values.length; i += perLine) lines.push('    ' + values.slice(i, i + perLine).join(', ') + ',');
  return lines.join('\n');
}

function writeTable(table) {
  const text = `// Made by tools/zone-grid/make_zone_grid.js from the boundaries of geo-tz ${geoTzVersion}
// (timezone-boundary-builder, © OpenStreetMap contributors, ODbL). Do not edit.
// Included by zone_grid.cpp.

constexpr int kZoneGridDepth = ${table.depth};
constexpr int kZoneGridMostAtPoint = ${table.maxAtPoint};
constexpr int kZoneGridMostWithinReach = ${table.maxNearby};

constexpr std::string_view kZoneGridZoneNames[] = {
${zoneNames.map((name) => `    "${name}",`).join('\n')}
};

constexpr std::uint16_t kZoneGridLeafZones[] = {
${wrapped(table.leafZones, 24)}
};

constexpr int kZoneGridPaletteDepth = ${PALETTE_DEPTH};
constexpr std::uint32_t kZoneGridNodeCount = ${table.nodeCount};
constexpr std::uint32_t kZoneGridDeepLeafCount = ${table.deepLeafCount};
constexpr std::uint32_t kZoneGridFirstCellInner = ${table.firstCellInner};

constexpr std::uint64_t kZoneGridInnerWords[] = {
${wrapped(table.innerWords.map((word) => '0x' + word.toString(16) + 'u'), 6)}
};

constexpr std::uint32_t kZoneGridInnerBefore[] = {
${wrapped(table.innerBefore, 12)}
};

constexpr std::uint16_t kZoneGridLeaves[] = {
${wrapped(table.leaves, 16)}
};

constexpr std::uint8_t kZoneGridDeepLeaves[] = {
${wrapped(table.deepLeafBytes, 24)}
};

constexpr std::uint16_t kZoneGridCellPalettes[] = {
${wrapped(table.cellPaletteStarts, 16)}
};

constexpr std::uint16_t kZoneGridPalettes[] = {
${wrapped(table.palettes, 16)}
};
`;
  fs.writeFileSync(outputPath, text);
}

// The committed table read back: the same arrays and the same walk.
function readTable() {
  const text = fs.readFileSync(outputPath, 'utf8');
  const numbers = (name) => text.split(`${name}[] = {`)[1].split('};')[0].match(/\d+/g).map(Number);
  const words = text.split('kZoneGridInnerWords[] = {')[1].split('};')[0].match(/0x[0-9a-f]+/g).map((word) => BigInt(word));
  const names = text.split('kZoneGridZoneNames[] = {')[1].split('};')[0].match(/"[^"]*"/g).map((name) => name.slice(1, -1));
  return { names, leafZones: numbers('kZoneGridLeafZones'), innerWords: words, innerBefore: numbers('kZoneGridInnerBefore'),
           leaves: numbers('kZoneGridLeaves'), deepLeaves: numbers('kZoneGridDeepLeaves'),
           cellPalettes: numbers('kZoneGridCellPalettes'), palettes: numbers('kZoneGridPalettes'),
           firstCellInner: Number(text.match(/kZoneGridFirstCellInner = (\d+)/)[1]) };
}

function lookUp(table, latitude, longitude) {
  const lat = Math.min(ROOT.top, Math.max(ROOT.bottom, latitude));
  const lon = Math.min(ROOT.right, Math.max(ROOT.left, longitude));
  const box = { ...ROOT };
  // geo-tz's first split is at 0, 0.
  let midLat = 0;
  let midLon = 0;
  const ones = (word) => word.toString(2).split('1').length - 1;
  const innerBefore = (node) => {
    let count = table.innerBefore[Math.floor(node / 256)];
    for (let word = Math.floor(node / 256) * 4; word < Math.floor(node / 64); word++) count += ones(table.innerWords[word]);
    return count + ones(table.innerWords[Math.floor(node / 64)] & ((1n << BigInt(node % 64)) - 1n));
  };
  const isInner = (node) => ((table.innerWords[Math.floor(node / 64)] >> BigInt(node % 64)) & 1n) === 1n;
  let node = 0;
  let depth = 0;
  let cell = 0;
  for (; isInner(node); depth++) {
    if (depth === PALETTE_DEPTH) cell = innerBefore(node) - table.firstCellInner;
    let child;
    if (lat >= midLat && lon >= midLon) { child = 0; box.bottom = midLat; box.left = midLon; }
    else if (lat >= midLat) { child = 1; box.bottom = midLat; box.right = midLon; }
    else if (lon < midLon) { child = 2; box.top = midLat; box.right = midLon; }
    else { child = 3; box.top = midLat; box.left = midLon; }
    node = 1 + 4 * innerBefore(node) + child;
    midLat = (box.top + box.bottom) / 2;
    midLon = (box.left + box.right) / 2;
  }
  const leaf = node - innerBefore(node);
  let at;
  if (depth <= PALETTE_DEPTH) {
    at = table.leaves[leaf];
  } else {
    const deep = leaf - table.leaves.length;
    const choice = (table.deepLeaves[deep >> 1] >> (4 * (deep & 1))) & 15;
    at = table.palettes[table.cellPalettes[cell] + 1 + choice];
  }
  const atPoint = table.leafZones.slice(at + 1, at + 1 + table.leafZones[at]).map((zone) => table.names[zone]);
  at += 1 + table.leafZones[at];
  const nearby = table.leafZones.slice(at + 1, at + 1 + table.leafZones[at]).map((zone) => table.names[zone]);
  return { atPoint, nearby };
}

// zone.tab's coordinates: ±DDMM±DDDMM or ±DDMMSS±DDDMMSS.
function zoneTabPlaces(zoneTabPath) {
  const places = [];
  for (const line of fs.readFileSync(zoneTabPath, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [, coordinates, name] = line.split('\t');
    const parts = coordinates.match(/^([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$/);
    const angle = (sign, d, m, s) => (sign === '-' ? -1 : 1) * (Number(d) + Number(m) / 60 + Number(s || 0) / 3600);
    places.push({ name, latitude: angle(parts[1], parts[2], parts[3], parts[4]), longitude: angle(parts[5], parts[6], parts[7], parts[8]) });
  }
  return places;
}

function compare(table, places) {
  let same = 0;
  let withinReach = 0;
  const differing = [];
  for (const place of places) {
    const expected = find(place.latitude, place.longitude).filter((name) => zoneNumbers.has(name));
    const found = lookUp(table, place.latitude, place.longitude);
    if (expected.join() === found.atPoint.join()) same++;
    else differing.push(`${place.name || ''} ${place.latitude.toFixed(4)} ${place.longitude.toFixed(4)}: geo-tz ${expected.join('+') || 'sea'}, table ${found.atPoint.join('+') || 'sea'}`);
    if (expected.every((name) => found.atPoint.includes(name) || found.nearby.includes(name))) withinReach++;
  }
  return { same, withinReach, differing };
}

// Random points on land, spread evenly over the sphere.
function randomLandPoints(count, seed) {
  let state = seed >>> 0;
  // mulberry32: the same points on every run.
  const random = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), state | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 4294967296;
  };
  const points = [];
  while (points.length < count) {
    const latitude = (Math.asin(2 * random() - 1) * 180) / Math.PI;
    const longitude = 360 * random() - 180;
    if (find(latitude, longitude).some((name) => zoneNumbers.has(name))) points.push({ latitude, longitude });
  }
  return points;
}

function report(label, places, result) {
  const percent = (count) => ((100 * count) / places.length).toFixed(2);
  console.log(`${label}: ${places.length} points, zone at the point as geo-tz's ${percent(result.same)} %, ` +
              `geo-tz's zone at the point or within reach ${percent(result.withinReach)} %`);
  for (const line of result.differing.slice(0, 10)) console.log('  ' + line);
}

function main(args) {
  const option = (name) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] : undefined;
  };
  if (option('--zone-tab')) {
    const tabNames = new Set(zoneTabPlaces(option('--zone-tab')).map((place) => place.name));
    const missing = zoneNames.filter((name) => !tabNames.has(name));
    const extra = [...tabNames].filter((name) => !zoneNumbers.has(name));
    console.log(`geo-tz zones not in zone.tab: ${missing.join(' ') || 'none'}`);
    console.log(`zone.tab zones not in geo-tz: ${extra.join(' ') || 'none'}`);
    if (args.includes('--check')) {
      report('zone.tab places', zoneTabPlaces(option('--zone-tab')), compare(readTable(), zoneTabPlaces(option('--zone-tab'))));
    }
    process.exitCode = missing.length + extra.length > 0 ? 1 : 0;
    return;
  }
  if (option('--places')) {
    // A JSON array of places such as GeoNames' (name, lat, lng).
    const places = JSON.parse(fs.readFileSync(option('--places'), 'utf8'))
      .map((place) => ({ name: place.name, latitude: Number(place.lat), longitude: Number(place.lng) }));
    report(option('--places'), places, compare(readTable(), places));
    return;
  }
  if (option('--check')) {
    const places = randomLandPoints(Number(option('--check')), 20261217);
    const result = compare(readTable(), places);
    report('random land points', places, result);
    process.exitCode = result.same / places.length < 0.98 ? 1 : 0;
    return;
  }
  const started = Date.now();
  const tree = merge(buildFromIndex(index.lookup, { ...ROOT }, 0), 0);
  const reached = addReach(tree, { ...ROOT }, 0, undefined);
  const table = encode(reached);
  writeTable(table);
  const bytes = table.innerWords.length * 8 + table.innerBefore.length * 4 + table.leaves.length * 2 + table.deepLeafBytes.length +
                (table.cellPaletteStarts.length + table.palettes.length + table.leafZones.length) * 2;
  console.log(`bit vector ${table.innerWords.length * 8 + table.innerBefore.length * 4}, leaves ${table.leaves.length * 2}, deep leaves ${table.deepLeafBytes.length}, ` +
              `palettes ${(table.cellPaletteStarts.length + table.palettes.length) * 2}, zones ${table.leafZones.length * 2}`);
  console.log(`${table.nodeCount} nodes, ${table.leafCount} distinct leaves, depth ${table.depth}, ` +
              `${bytes} bytes, at most ${table.maxAtPoint} zones at a point and ${table.maxNearby} within reach, ` +
              `${((Date.now() - started) / 1000).toFixed(0)} s`);
}

main(process.argv.slice(2));
