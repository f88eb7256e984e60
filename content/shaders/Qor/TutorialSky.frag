#version 330 core
// The tutorial's sky: night blue with stars at _Dawn 0, turning to a warm sunrise at 1, darker at the
// top than at the horizon (vUV.y 0 at the bottom of the quad).
in vec2 vUV;
in vec4 vColor;

uniform float _Dawn;

out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  float d = clamp(_Dawn, 0.0, 1.0);
  vec3 nightTop = vec3(0.03, 0.04, 0.12), nightLow = vec3(0.10, 0.13, 0.28);
  vec3 dawnTop = vec3(0.25, 0.40, 0.70), dawnLow = vec3(0.98, 0.62, 0.35);
  float h = clamp(vUV.y, 0.0, 1.0);
  vec3 top = mix(nightTop, dawnTop, d), low = mix(nightLow, dawnLow, d);
  vec3 c = mix(low, top, smoothstep(0.0, 0.9, h));
  // No star shows below 0.3 of the way up or at full dawn: the hash, the dearest part for a software
  // driver, is worked out only where one may (most of the sky in view lies below).
  float star = 0.0;
  if (h > 0.3 && d < 1.0) {
    vec2 cell = floor(vUV * vec2(320.0, 90.0));
    star = step(0.996, hash(cell)) * smoothstep(0.3, 0.8, h) * (1.0 - d);
  }
  fragColor = vec4(c + vec3(star), vColor.a);
}
