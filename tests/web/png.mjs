// Reads the 8-bit RGB and RGBA PNG pictures chromium takes, so checks can look at their pixels; also
// shrinks and writes them (the page's smaller icon is drawn at twice its size and halved).
import {deflateSync, inflateSync} from "node:zlib";

export class PNG {
  static read(bytes) {
    const data = Buffer.from(bytes);
    if (data.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG picture");
    let offset = 8;
    let width = 0, height = 0, channels = 0;
    const compressed = [];
    while (offset < data.length) {
      const length = data.readUInt32BE(offset);
      const type = data.toString("latin1", offset + 4, offset + 8);
      const body = data.subarray(offset + 8, offset + 8 + length);
      if (type === "IHDR") {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const depth = body[8], colour = body[9], interlace = body[12];
        if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
          throw new Error(`a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace} is not read here`);
        channels = colour === 6 ? 4 : 3;
      } else if (type === "IDAT") {
        compressed.push(body);
      }
      offset += 12 + length;
    }
    return new PNG(width, height, channels, unfilter(inflateSync(Buffer.concat(compressed)), width, height, channels));
  }

  constructor(width, height, channels, pixels) {
    Object.assign(this, {width, height, channels, pixels});
  }

  // [r, g, b] of the pixel at index i (row by row).
  pixel(i) {
    const at = i * this.channels;
    return [this.pixels[at], this.pixels[at + 1], this.pixels[at + 2]];
  }

  // The picture `factor` times smaller each way, each pixel the mean of the block it stands for.
  shrunk(factor) {
    const width = Math.floor(this.width / factor), height = Math.floor(this.height / factor), c = this.channels;
    const out = Buffer.alloc(width * height * c);
    for (let y = 0; y < height; y++)
      for (let x = 0; x < width; x++)
        for (let k = 0; k < c; k++) {
          let sum = 0;
          for (let dy = 0; dy < factor; dy++)
            for (let dx = 0; dx < factor; dx++) sum += this.pixels[((y * factor + dy) * this.width + x * factor + dx) * c + k];
          out[(y * width + x) * c + k] = Math.round(sum / (factor * factor));
        }
    return new PNG(width, height, c, out);
  }

  encode() {
    const stride = this.width * this.channels;
    const raw = Buffer.alloc((stride + 1) * this.height);
    for (let y = 0; y < this.height; y++) this.pixels.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(this.width, 0);
    header.writeUInt32BE(this.height, 4);
    header.set([8, this.channels === 4 ? 6 : 2, 0, 0, 0], 8);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                          chunk("IDAT", deflateSync(raw, {level: 9})), chunk("IEND", Buffer.alloc(0))]);
  }
}

const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(type, 4, "latin1");
  body.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}

function unfilter(raw, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? out[y * stride + x - channels] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      out[y * stride + x] = value & 0xff;
    }
  }
  return out;
}
