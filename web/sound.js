// Sound: the game's square wave, made by the game's own code buffer by buffer on its clock.
// Browsers let a page sound only after a key or a click, so it starts at the first.
const bufferFrames = 1024;

export class Sound {
  constructor() {
    this.audio = null;
    this.gain = null;
    this.loudness = 1;
  }

  // `share` of the game's own loudness, 0 to 1.
  setLoudness(share) {
    this.loudness = share;
    if (this.gain) this.gain.gain.value = share;
  }

  start(bridge) {
    if (this.audio) {
      if (this.audio.state === 'suspended') this.audio.resume();
      return;
    }
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext || !bridge) return;
    const audio = new AudioContext();
    this.audio = audio;
    const memory = bridge.allocate(bufferFrames * Float32Array.BYTES_PER_ELEMENT);
    const processor = audio.createScriptProcessor(bufferFrames, 0, 1);
    processor.onaudioprocess = (event) => {
      bridge.fillAudio(memory, event.outputBuffer.getChannelData(0), audio.sampleRate);
    };
    this.gain = audio.createGain();
    this.gain.gain.value = this.loudness;
    processor.connect(this.gain);
    this.gain.connect(audio.destination);
  }
}
