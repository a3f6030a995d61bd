// The audio thread's side of the page's sound: plays the buffers the page sends, in order,
// and asks for the next while it still holds two, so that it never runs dry while the page
// keeps up. Silence when it has none.
class GameSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.bufferFrames = options.processorOptions.bufferFrames;
    this.queue = [];
    this.at = 0;           // into the first buffer
    this.queued = 0;       // frames held, the first buffer's played ones left out
    this.asked = 0;        // buffers asked for and not yet come
    this.port.onmessage = (event) => {
      this.queue.push(event.data);
      this.queued += event.data.length;
      this.asked--;
    };
  }

  askForMore() {
    while (this.queued + this.asked * this.bufferFrames < 2 * this.bufferFrames) {
      this.asked++;
      this.port.postMessage('more');
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let written = 0;
    while (written < out.length && this.queue.length) {
      const buffer = this.queue[0];
      const count = Math.min(out.length - written, buffer.length - this.at);
      out.set(buffer.subarray(this.at, this.at + count), written);
      written += count;
      this.at += count;
      this.queued -= count;
      if (this.at === buffer.length) {
        this.queue.shift();
        this.at = 0;
      }
    }
    out.fill(0, written);
    this.askForMore();
    return true;
  }
}

registerProcessor('game-sound', GameSound);
